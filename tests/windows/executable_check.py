#!/usr/bin/python3
"""Checks the Windows executable as a user receives it: one self-contained
file that imports system DLLs only, holds the face for every scale (RCDATA
resources face100 to face300, the pictures' runs), and is at most LIMIT
bytes with them all. Prints the size and what the faces take of it.

    executable_check.py PATH-TO-EXE LIMIT
"""

import re
import struct
import sys

# DLLs that every Windows has; anything else would have to ship beside the exe.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "advapi32.dll",
    "shell32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll", "uxtheme.dll", "dwmapi.dll",
    "shcore.dll", "ntdll.dll", "bcrypt.dll", "ws2_32.dll", "version.dll", "imm32.dll",
    "winmm.dll", "uiautomationcore.dll", "comdlg32.dll", "shlwapi.dll", "msimg32.dll",
}
RT_BITMAP = 2
RT_RCDATA = 10
FACES = ["face100", "face125", "face150", "face200", "face300"]


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            raise ValueError("not a 64-bit (PE32+) executable")
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i)
                            for i in range(16)]
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            size, address, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((address, max(size, raw_size), raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def string(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imports(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva) if rva else None
        while at is not None:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or thunks):
                break
            names.append(self.string(name))
            at += 20
        return names

    def resources(self):
        """[(type, name, size, address)] of every resource; names as text or
        numbers."""
        rva, _ = self.directories[2]
        if not rva:
            return []
        base = self.offset(rva)
        found = []

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                if key & 0x80000000:
                    length = struct.unpack_from("<H", self.data, base + (key & 0x7FFFFFFF))[0]
                    start = base + (key & 0x7FFFFFFF) + 2
                    key = self.data[start:start + 2 * length].decode("utf-16-le")
                yield key, target

        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for _, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    found.append((kind, name, size, rva))
        return found

    def resource_data(self, kind):
        """The bytes of every resource of that type."""
        return [self.data[self.offset(rva):self.offset(rva) + size]
                for k, _, size, rva in self.resources() if k == kind]


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    limit = int(argv[2])
    pe = PeFile(data)
    failed = False
    foreign = [dll for dll in pe.imports() if dll.lower() not in SYSTEM_DLLS]
    print(f"imports: {', '.join(pe.imports())}")
    if foreign:
        print(f"FAIL: imports DLLs that Windows does not have: {foreign}")
        failed = True
    resources = pe.resources()
    faces = {name.lower(): size for kind, name, size, _ in resources
             if kind == RT_RCDATA and isinstance(name, str) and name.lower() in FACES}
    bitmaps = [name for kind, name, *_ in resources if kind == RT_BITMAP]
    print(f"size: {len(data)} bytes ({len(data) / 1048576:.2f} MiB), of which the faces "
          f"{sum(faces.values())} bytes ({', '.join(f'{n} {s}' for n, s in faces.items())}); "
          f"limit {limit} bytes")
    if sorted(faces) != FACES:
        print(f"FAIL: the faces built in are {sorted(faces)}, not {FACES}")
        failed = True
    if bitmaps:
        print(f"FAIL: uncompressed bitmaps are built in: {bitmaps}")
        failed = True
    if len(data) > limit:
        print("FAIL: the executable is too large")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
