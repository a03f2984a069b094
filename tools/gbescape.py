#!/usr/bin/env python3
"""Prints a C string literal holding the GB2312 bytes of each UTF-8 argument, with the text as a
comment, for the system's Chinese texts in C and C++ sources."""
import sys

def literal(text: str) -> str:
    out, prev_escape = '"', False
    for byte in text.encode('gb2312'):
        ch = chr(byte)
        if byte >= 0x80:
            out += '\\x%02x' % byte
            prev_escape = True
            continue
        if prev_escape and ch in '0123456789abcdefABCDEF':
            out += '" "'
        prev_escape = False
        if ch in '"\\':
            out += '\\' + ch
        elif ch == '\n':
            out += '\\n'
        elif byte < 0x20:
            out += '\\x%02x' % byte
            prev_escape = True
        else:
            out += ch
    return out + '"'

for arg in sys.argv[1:]:
    print('%s  /* %s */' % (literal(arg), arg.replace('*/', '* /')))
