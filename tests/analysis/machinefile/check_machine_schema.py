#!/usr/bin/env python3
"""Checks the machine files' JSON Schema of version 1: every preset of that version meets it, and
files the program refuses for their shape fail it too; the file the program writes against the
schema of version 2; and the JSON report of machines side by side, of the presets of either
version, against its own schema."""
import json
import pathlib
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("check_machine_schema: needs Python's jsonschema (Debian python3-jsonschema)")


def broken(machine):
    """Copies of a good machine, each with one fault of shape."""
    def copy():
        return json.loads(json.dumps(machine))
    cases = {}
    case = copy(); case["schema"] = "quilbo-machine/2"; cases["wrong schema"] = case
    case = copy(); case["normalTable"][0]["spins"] = -5; cases["negative spins"] = case
    case = copy(); case["normalTable"][0]["next"] = "turbo"; cases["unknown mode"] = case
    case = copy(); case["odds"]["normal"] = 0.5; cases["odds below 1"] = case
    case = copy(); case["spinsPerHour"]["turbo"] = 1; cases["unknown field"] = case
    case = copy(); case["shop"]["ballsPer100Yen"] = 28; cases["both sell prices"] = case
    case = copy(); del case["odds"]["support"]; cases["missing odds"] = case
    case = copy(); case["supportTable"] = []; cases["empty table"] = case
    case = copy(); case["name"] = "a\u0000b"; cases["control character in the name"] = case
    case = copy(); case["spinsPer1000Yen"] = 1e-300; cases["tiny spins per 1000 yen"] = case
    case = copy(); case["shop"]["buyPrice"] = 1e-300; cases["tiny buy price"] = case
    case = copy(); case["yuTime"] = {"after": 1, "spins": 1, "countsJitan": 1}
    cases["a count of the 遊タイム as a number"] = case
    return cases


def check_report(program, presets, schema_file):
    """quilbo-analyze --machine ... --json against the report's schema, and each machine in it
    against the machine files' schema."""
    with open(schema_file, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    with open(pathlib.Path(schema_file).with_name("quilbo-machine-2.schema.json"),
              encoding="utf-8") as file:
        machine_validator = jsonschema.Draft202012Validator(json.load(file))
    arguments = [program, "--json", "--plays", "200", "--seed", "1"]
    for path in sorted(presets.glob("*.json")):
        arguments += ["--machine", str(path)]
    done = subprocess.run(arguments, capture_output=True, check=False)
    if done.returncode != 0:
        print(f"--machine --json: status {done.returncode}: {done.stderr.decode()}")
        return 1
    report = json.loads(done.stdout)
    errors = list(validator.iter_errors(report))
    for entry in report["machines"]:
        errors += machine_validator.iter_errors(entry["machine"])
    for error in errors:
        print(f"--machine --json: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    return len(errors)


def main():
    program, schema_file, presets = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    report_schema_file, report_presets = sys.argv[4], pathlib.Path(sys.argv[5])
    with open(schema_file, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    files = sorted(presets.glob("*.json"))
    with open(pathlib.Path(schema_file).with_name("quilbo-machine-2.schema.json"),
              encoding="utf-8") as file:
        written_validator = jsonschema.Draft202012Validator(json.load(file))
    written = subprocess.run([program, "--write-machine"], capture_output=True, check=False)
    if written.returncode != 0:
        print(f"--write-machine: status {written.returncode}")
        failures += 1
    else:
        for error in written_validator.iter_errors(json.loads(written.stdout)):
            print(f"--write-machine: {'/'.join(map(str, error.absolute_path))}: {error.message}")
            failures += 1
    machines = [(path.name, json.loads(path.read_text(encoding="utf-8"))) for path in files]
    for name, machine in machines:
        for error in validator.iter_errors(machine):
            print(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
            failures += 1
    for what, machine in broken(machines[0][1]).items():
        if validator.is_valid(machine):
            print(f"{what}: the schema lets it through")
            failures += 1
    failures += check_report(program, presets, report_schema_file)
    failures += check_report(program, report_presets, report_schema_file)
    print(f"{len(machines) + 1} machines checked, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
