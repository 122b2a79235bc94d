#!/usr/bin/env python3
"""Runs a command on a terminal of its own, which Wine gives a Windows program as its console,
copies what the terminal shows to the standard output and ends with the command's status.

Usage: onterminal.py COMMAND [ARGUMENT...]
"""

import os
import pty
import sys

sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))
