#!/usr/bin/env python3
"""Checks the JSON Schema of machine files of version 2: every file of a folder meets it, and
copies of one with a fault of shape, which the reader refuses, fail it."""
import json
import pathlib
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("check_machine2_schema: needs Python's jsonschema (Debian python3-jsonschema)")


def broken(machine):
    """Copies of a good machine, each with one fault of shape."""
    faults = {
        "wrong schema": lambda m: m.update(schema="quilbo-machine/3"),
        "no English name": lambda m: m.pop("englishName"),
        "a control character in a name": lambda m: m["states"][0].update(name="a\u0000b"),
        "an unknown field in a state": lambda m: m["states"][0].update(turbo=1),
        "odds below 1": lambda m: m["states"][0].update(odds=0.5),
        "balls a spin without the support":
            lambda m: m["states"][0].update(support=False, ballsPerSpin=1),
        "no balls a spin with the support":
            lambda m: (m["states"][0].update(support=True), m["states"][0].pop("ballsPerSpin", 0)),
        "an end after spins and hits":
            lambda m: m["states"][0].update(end={"afterSpins": 1, "afterHits": 1, "endsIn": "x"}),
        "an end without its state": lambda m: m["states"][0].update(end={"afterSpins": 1}),
        "no hits": lambda m: m["states"][0].update(hits=[]),
        "a share above 1": lambda m: m["states"][0]["hits"][0].update(share=1.5),
        "no states": lambda m: m.update(states=[]),
        "both sell prices": lambda m: m["shop"].update(sellPrice=3.57, ballsPer100Yen=28),
        "tiny spins per 1000 yen": lambda m: m["shop"].update(spinsPer1000Yen=1e-300),
        "an unknown end of play": lambda m: m["shop"].update(playEnd="forever"),
        "a loss limit without its yen": lambda m: m["shop"].update(playEnd="lossLimit"),
        "a loss limit's yen for a play of hours":
            lambda m: m["shop"].update(playEnd="hours", lossLimitYen=5000),
        "a 遊タイム's count as a number":
            lambda m: m.update(yuTime={"after": 1, "state": "x", "countsSupportSpins": 1}),
    }
    for what, fault in faults.items():
        case = json.loads(json.dumps(machine))
        fault(case)
        yield what, case


def main():
    schema_file, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    with open(schema_file, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    files = sorted(folder.glob("*.json"))
    machines = [(path.name, json.loads(path.read_text(encoding="utf-8"))) for path in files]
    for name, machine in machines:
        for error in validator.iter_errors(machine):
            print(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
            failures += 1
    if not machines:
        print(f"no machine files in {folder}")
        failures += 1
    else:
        for what, machine in broken(machines[0][1]):
            if validator.is_valid(machine):
                print(f"{what}: the schema lets it through")
                failures += 1
    print(f"{len(machines)} machines checked, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
