#!/usr/bin/env python3
"""Runs quilbo-analyze --json on a few machines and checks each report against its schema,
and that every real reads back as a real whatever its value."""
import json
import os
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    sys.exit("check_report_schema: needs Python's jsonschema (Debian python3-jsonschema)")

RUNS = [
    ["--plays", "300", "--seed", "1"],
    ["--plays", "50", "--seed", "2", "--hours", "0.5", "--lang", "en"],
    ["--plays", "50", "--seed", "3", "--kakuhen-odds", "1"],  # chains never end: no cycle
    ["--plays", "20", "--seed", "4", "--hours", "1", "--spin-by-spin"],
]


def reals(report):
    """The fields that are reals by nature, whatever value they take."""
    yield from (report["settings"][key] for key in
                ("normalOdds", "kakuhenOdds", "buyPrice", "sellPrice"))
    yield report["run"]["hours"]
    yield report["run"]["seconds"]
    if report["balanceOnTheWay"] is not None:
        yield from (point["hours"] for point in report["balanceOnTheWay"]["points"])
    if report["model"]["cycle"] is not None:
        yield from report["model"]["cycle"].values()
    for key in ("hitsPerPlay", "meanChainLength"):
        yield from (value for value in report["figures"][key].values() if value is not None)


def main():
    program, schema_file = sys.argv[1], sys.argv[2]
    with open(schema_file, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home)
        for arguments in RUNS:
            done = subprocess.run([program, "--json", *arguments], env=environment,
                                  capture_output=True, check=False)
            if done.returncode != 0:
                print(f"{arguments}: status {done.returncode}: {done.stderr.decode()}")
                failures += 1
                continue
            report = json.loads(done.stdout)
            for error in validator.iter_errors(report):
                print(f"{arguments}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
                failures += 1
            for value in reals(report):
                if not isinstance(value, float):
                    print(f"{arguments}: {value!r} is a real written as an integer")
                    failures += 1
    print(f"{len(RUNS)} reports checked, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
