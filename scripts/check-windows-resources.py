#!/usr/bin/env python3
"""Reads the version block and the manifest back from a built Windows program (with wrestool)
and checks them: the version and copyright given, product name Quilbo, a file description in
Japanese and in English, and the manifest's execution level, DPI awareness, common controls,
supported Windows, code page and long paths.

Usage: check-windows-resources.py PROGRAM.exe VERSION COPYRIGHT
"""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def resource(program, kind):
    return subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", program],
                          check=True, capture_output=True).stdout


def aligned(offset):
    return (offset + 3) & ~3


def version_node(data, offset):
    """One node of VS_VERSIONINFO: (key, value bytes, is text, children, end offset)."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = aligned(key_end + 2)
    value_size = value_length * 2 if is_text else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = aligned(value_start + value_size)
    while child < end:
        node = version_node(data, child)
        children.append(node)
        child = aligned(node[4])
    return key, value, is_text, children, end


def version_info(data):
    """The fixed file version and {block: {name: text}} of the string tables."""
    key, fixed, _, children, _ = version_node(data, 0)
    assert key == "VS_VERSION_INFO", key
    signature, _, ms, ls = struct.unpack_from("<IIII", fixed, 0)
    assert signature == 0xFEEF04BD, hex(signature)
    file_version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    tables = {}
    for name, _, _, blocks, _ in children:
        if name == "StringFileInfo":
            for block, _, _, strings, _ in blocks:
                tables[block] = {s[0]: s[1].decode("utf-16-le").rstrip("\0") for s in strings}
    return file_version, tables


def manifest_settings(data):
    root = ElementTree.fromstring(data)
    found = {}
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        if tag == "requestedExecutionLevel":
            found["level"] = element.get("level")
        elif tag == "supportedOS":
            found.setdefault("supportedOS", []).append(element.get("Id"))
        elif tag == "assemblyIdentity" and element.get("name", "").endswith("Common-Controls"):
            found["commonControls"] = element.get("version")
        elif tag in ("dpiAware", "dpiAwareness", "activeCodePage", "longPathAware"):
            found[tag] = (element.text or "").strip()
    return found


def main():
    program, version, copyright_line = sys.argv[1:4]
    problems = []
    file_version, tables = version_info(resource(program, 16))
    if file_version != version + ".0":
        problems.append(f"file version {file_version}, not {version}.0")
    for block, language in (("041104B0", "Japanese"), ("040904B0", "English")):
        strings = tables.get(block)
        if strings is None:
            problems.append(f"no {language} string table ({block})")
            continue
        expected = {"ProductName": "Quilbo", "FileVersion": version, "ProductVersion": version,
                    "LegalCopyright": copyright_line}
        for name, text in expected.items():
            if strings.get(name) != text:
                problems.append(f"{language} {name} is {strings.get(name)!r}, not {text!r}")
        description = strings.get("FileDescription", "")
        japanese = any("\u3040" <= c <= "\u30ff" or "\u4e00" <= c <= "\u9fff" for c in description)
        if not description or japanese != (language == "Japanese"):
            problems.append(f"{language} FileDescription is {description!r}")
    settings = manifest_settings(resource(program, 24))
    expected = {"level": "asInvoker", "dpiAwareness": "PerMonitorV2", "dpiAware": "true/pm",
                "commonControls": "6.0.0.0", "activeCodePage": "UTF-8", "longPathAware": "true"}
    for name, value in expected.items():
        if settings.get(name) != value:
            problems.append(f"manifest {name} is {settings.get(name)!r}, not {value!r}")
    windows_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    if windows_10 not in settings.get("supportedOS", []):
        problems.append(f"manifest names no Windows 10/11 ({settings.get('supportedOS')})")
    for problem in problems:
        print(f"{program}: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"ok: {program.rsplit('/', 1)[-1]} {file_version}, "
          f"'{tables['041104B0']['FileDescription']}' / '{tables['040904B0']['FileDescription']}',"
          f" manifest {', '.join(f'{k} {v}' for k, v in expected.items())}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
