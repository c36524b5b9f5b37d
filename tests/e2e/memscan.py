#!/usr/bin/env python3
"""Counts the copies of given texts in a running process's memory.

memscan.py PID TEXT...
Reads every readable mapping of the process through /proc/PID/mem (which
needs root, or ptrace rights over the process) and prints, for each text,
one line: the number of copies in UTF-8, in UTF-16 (little-endian), and the
text. The exit code is 0 when no copy was found, 1 otherwise.
"""
import re
import sys


def regions(pid):
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            start, end = (int(x, 16) for x in fields[0].split("-"))
            name = fields[5] if len(fields) > 5 else ""
            if "r" not in fields[1] or name in ("[vvar]", "[vsyscall]"):
                continue
            yield start, end


def main():
    pid, texts = sys.argv[1], sys.argv[2:]
    needles = [(t, t.encode("utf-8"), t.encode("utf-16-le")) for t in texts]
    counts = {t: [0, 0] for t in texts}
    with open(f"/proc/{pid}/mem", "rb", buffering=0) as mem:
        for start, end in regions(pid):
            try:
                mem.seek(start)
                data = mem.read(end - start)
            except OSError:
                continue
            for text, u8, u16 in needles:
                counts[text][0] += len(re.findall(re.escape(u8), data))
                counts[text][1] += len(re.findall(re.escape(u16), data))
    for text, (n8, n16) in counts.items():
        print(f"{n8} {n16} {text}")
    sys.exit(1 if any(n8 or n16 for n8, n16 in counts.values()) else 0)


if __name__ == "__main__":
    main()
