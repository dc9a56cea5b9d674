#!/usr/bin/env python3
"""Writes the wait window's animation: eight dots on a ring, one lit, turning (a GIF89a)."""
import math
import struct
import sys

SIZE = 48
PALETTE = [(255, 255, 255), (43, 108, 176), (74, 132, 196), (122, 165, 214),
           (169, 196, 223), (201, 218, 236), (221, 232, 244), (221, 232, 244)]
MIN_CODE_SIZE = 3  # 8 colours


def frame_pixels(step):
    pixels = bytearray(SIZE * SIZE)
    for dot in range(8):
        angle = 2 * math.pi * dot / 8 - math.pi / 2
        cx = SIZE / 2 + 15 * math.cos(angle)
        cy = SIZE / 2 + 15 * math.sin(angle)
        age = (step - dot) % 8
        colour = min(age, 6) + 1
        radius = 4.2 if age == 0 else 3.6
        for y in range(SIZE):
            for x in range(SIZE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    pixels[y * SIZE + x] = colour
    return pixels


def lzw(pixels):
    clear = 1 << MIN_CODE_SIZE
    end = clear + 1
    out = bytearray()
    bits = 0
    nbits = 0
    width = MIN_CODE_SIZE + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear)
    current = (pixels[0],)
    for p in pixels[1:]:
        candidate = current + (p,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            width = MIN_CODE_SIZE + 1
        current = (p,)
    emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def main(path):
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", SIZE, SIZE, 0xF0 | (MIN_CODE_SIZE - 1), 0, 0)
    for colour in PALETTE:
        gif += bytes(colour)
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in range(8):
        gif += b"\x21\xF9\x04\x00" + struct.pack("<H", 10) + b"\x00\x00"  # 10 hundredths
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        gif.append(MIN_CODE_SIZE)
        gif += sub_blocks(lzw(frame_pixels(step)))
    gif += b"\x3B"
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "wait.gif")
