#pragma once

// Each runs one dialog's test cases with Qt Test's command line; 0 when all passed.
int runOptionDialogTests(int argc, char** argv);
int runAboutDialogTests(int argc, char** argv);
