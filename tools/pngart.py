"""Shared pieces of the tools that draw PNG art in the style of make_sprites.py: pictures with text
(which the game's SVG reader does not draw) are drawn as SVG and turned into PNG with rsvg-convert
(scripts/install-deps --tools)."""

import os
import random
import subprocess
import tempfile

from make_sprites import WHITE, rounded, shade, star_points, svg

FONT = "DejaVu Sans"


def render(body, width, height, path):
    """Writes the SVG body as a PNG of that size."""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg(width, height, body))
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", path, f.name],
                       check=True)
    finally:
        os.unlink(f.name)


def escaped(text):
    return text.replace("&", "&amp;").replace("'", "&#39;").replace("<", "&lt;")


def label(text, width, height, size, colour, outline, x=None):
    """Bold text centred on x (the middle by default) with a thick outline; a long text is set smaller
    to fit the width (DejaVu Sans Bold averages about 0.68 em a character)."""
    size = min(size, 0.9 * width / (0.68 * len(text)))
    x = width / 2 if x is None else x
    y = height / 2 + size * 0.36
    common = (f'x="{x:.1f}" y="{y:.1f}" font-family="{FONT}" font-weight="bold" font-size="{size:.1f}" '
              f'text-anchor="middle"')
    shown = escaped(text)
    return (f'<text {common} fill="none" stroke="{outline}" stroke-width="{size * 0.2:.1f}" '
            f'stroke-linejoin="round">{shown}</text><text {common} fill="{colour}">{shown}</text>')


def sparkles(width, height, colour, count, seed):
    """Small four-point stars scattered over the picture, the same on every run."""
    out, draw = [], random.Random(seed)
    for _ in range(count):
        x, y = draw.uniform(40, width - 40), draw.uniform(40, height - 40)
        r = draw.uniform(8, 18)
        out.append(f'<polygon points="{star_points(x, y, r, r * 0.35, 4, -90)}" fill="{colour}" '
                   f'fill-opacity="0.5"/>')
    return "".join(out)


def ribbon(width, height, face, ends):
    """A banner of the face colour with folded ends of the other colour."""
    fold = height * 0.35
    return (f'<polygon points="0,{fold:.1f} {fold:.1f},{fold:.1f} {fold:.1f},{height} 0,{height} '
            f'{fold * 0.5:.1f},{(fold + height) / 2:.1f}" fill="{ends}"/>'
            f'<polygon points="{width},{fold:.1f} {width - fold:.1f},{fold:.1f} {width - fold:.1f},{height} '
            f'{width},{height} {width - fold * 0.5:.1f},{(fold + height) / 2:.1f}" fill="{ends}"/>' +
            rounded(fold * 0.6, 0, width - fold * 1.2, height * 0.86, height * 0.3, face, shade(face, 0.7), 6) +
            rounded(fold * 0.6 + 14, 8, width - fold * 1.2 - 28, height * 0.24, height * 0.12, WHITE,
                    extra=' fill-opacity="0.18"'))
