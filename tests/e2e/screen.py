"""Screenshots of the whole X screen as plain RGB rows, and the colour checks the scenarios make."""

import colorsys
import os
import subprocess

# Scenarios run side by side; one thread for each OCR keeps them from crowding each other out.
OCR_ENV = dict(os.environ, OMP_THREAD_LIMIT="1")


class Shot:
    """One screenshot: width, height and packed 8-bit RGB rows, read from ImageMagick's PPM."""

    def __init__(self, ppm: bytes):
        self.ppm = ppm
        header, offset = [], 0
        # The header is four blank-separated fields: P6, width, height, maximum value.
        while len(header) < 4:
            while ppm[offset:offset + 1].isspace():
                offset += 1
            if ppm[offset:offset + 1] == b"#":
                offset = ppm.index(b"\n", offset) + 1
                continue
            end = offset
            while not ppm[end:end + 1].isspace():
                end += 1
            header.append(ppm[offset:end])
            offset = end
        if header[0] != b"P6" or int(header[3]) != 255:
            raise ValueError("expected an 8-bit binary PPM screenshot")
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = ppm[offset + 1:]

    def pixel(self, x: int, y: int) -> tuple:
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel {x},{y} is off the {self.width}x{self.height} screen")
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def region(self, left: int, top: int, width: int, height: int) -> list:
        return [self.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]

    def region_bytes(self, left: int, top: int, width: int, height: int) -> bytes:
        rows = []
        for y in range(top, top + height):
            at = (y * self.width + left) * 3
            rows.append(self.pixels[at:at + width * 3])
        return b"".join(rows)

    def crop_ppm(self, left: int, top: int, width: int, height: int) -> bytes:
        return b"P6\n%d %d\n255\n" % (width, height) + self.region_bytes(left, top, width, height)

    def read_text(self, left: int, top: int, width: int, height: int, lines: int = 1) -> str:
        """What a region says, read by OCR from an enlarged grey copy; one line or a block."""
        enlarged = subprocess.run(["convert", "ppm:-", "-colorspace", "Gray", "-resize", "400%", "png:-"],
                                  input=self.crop_ppm(left, top, width, height), stdout=subprocess.PIPE,
                                  check=True).stdout
        ocr = subprocess.run(["tesseract", "stdin", "-", "--psm", "7" if lines == 1 else "6"], input=enlarged,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=OCR_ENV, check=True)
        return ocr.stdout.decode(errors="replace").strip()

    def save_png(self, path: str) -> None:
        subprocess.run(["convert", "ppm:-", path], input=self.ppm, check=True)


def rgb(hex_text: str) -> tuple:
    return tuple(int(hex_text[i:i + 2], 16) for i in (0, 2, 4))


def near(colour: tuple, wanted: tuple, tolerance: int = 8) -> bool:
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def fraction(pixels: list, test) -> float:
    return sum(1 for p in pixels if test(p)) / len(pixels) if pixels else 0.0


def is_wood(colour: tuple) -> bool:
    """A warm brown from pale birch to dark oak: orange-yellow hue, some saturation, not black."""
    hue, lightness, saturation = colorsys.rgb_to_hls(*(c / 255 for c in colour))
    return 10 / 360 <= hue <= 55 / 360 and saturation >= 0.15 and 0.12 <= lightness <= 0.85


def describe(colour: tuple) -> str:
    return "#%02x%02x%02x" % colour


def mean(pixels: list) -> tuple:
    count = len(pixels) or 1
    return tuple(round(sum(p[i] for p in pixels) / count) for i in range(3))
