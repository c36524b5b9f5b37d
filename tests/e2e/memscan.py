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


CHUNK = 16 << 20
# A mapping this large is no heap or stack but the address sanitizer's
# shadow (a map of which bytes may be used, holding none of the program's
# data), in a build that has it.
LARGEST = 64 << 30


def regions(pid):
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            start, end = (int(x, 16) for x in fields[0].split("-"))
            name = fields[5] if len(fields) > 5 else ""
            if "r" not in fields[1] or name in ("[vvar]", "[vsyscall]") or end - start > LARGEST:
                continue
            yield start, end


# The mapping's bytes a chunk at a time; chunks overlap by `overlap` bytes so
# that a text across a chunk's end is still seen once.
def chunks(mem, start, end, overlap):
    position = start
    while position < end:
        size = min(CHUNK + overlap, end - position)
        try:
            mem.seek(position)
            data = mem.read(size)
        except OSError:
            return
        yield data, position + CHUNK >= end
        position += CHUNK


def main():
    pid, texts = sys.argv[1], sys.argv[2:]
    needles = [(t, t.encode("utf-8"), t.encode("utf-16-le")) for t in texts]
    counts = {t: [0, 0] for t in texts}
    overlap = max((len(u16) for _, _, u16 in needles), default=0)
    with open(f"/proc/{pid}/mem", "rb", buffering=0) as mem:
        for start, end in regions(pid):
            for data, last in chunks(mem, start, end, overlap):
                # A text that starts in the overlap is counted with the next chunk.
                limit = len(data) if last else CHUNK
                for text, u8, u16 in needles:
                    counts[text][0] += sum(1 for m in re.finditer(re.escape(u8), data) if m.start() < limit)
                    counts[text][1] += sum(1 for m in re.finditer(re.escape(u16), data) if m.start() < limit)
    for text, (n8, n16) in counts.items():
        print(f"{n8} {n16} {text}")
    sys.exit(1 if any(n8 or n16 for n8, n16 in counts.values()) else 0)


if __name__ == "__main__":
    main()
