#!/usr/bin/python3
# What a monitor profile's screen colour is in sRGB, from published figures only (no colour
# management library): each RGB space's published primaries and gamma, the
# Bradford adaptation as published, and IEC 61966-2-1's XYZ-to-sRGB matrix and curve.
#   published_srgb.py SPACE R G B    prints "r,g,b" and "inside" or "outside" sRGB
import sys

SPACES = {
    # name: (primaries xy for R, G, B; white xy; gamma)
    "adobe-rgb": (((0.64, 0.33), (0.21, 0.71), (0.15, 0.06)), (0.3127, 0.3290), 563 / 256),
    "wide-gamut-rgb": (((0.7347, 0.2653), (0.1152, 0.8264), (0.1566, 0.0177)), (0.3457, 0.3585),
                       563 / 256),
}
D65 = (0.3127, 0.3290)
XYZ_TO_SRGB = ((3.2406, -1.5372, -0.4986), (-0.9689, 1.8758, 0.0415), (0.0557, -0.2040, 1.0570))
BRADFORD = ((0.8951, 0.2664, -0.1614), (-0.7502, 1.7135, 0.0367), (0.0389, -0.0685, 1.0296))


def mul(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def inverse(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return ((
        (e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det), (
        (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det), (
        (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det))


def xyz(xy):
    x, y = xy
    return (x / y, 1.0, (1 - x - y) / y)


def rgb_to_xyz(primaries, white):
    # The usual derivation: the primaries' XYZ scaled so that RGB 1,1,1 is the white.
    p = tuple(zip(*(xyz(c) for c in primaries)))
    s = mul(inverse(p), xyz(white))
    return tuple(tuple(p[i][k] * s[k] for k in range(3)) for i in range(3))


def bradford(src, dst):
    cone_src, cone_dst = mul(BRADFORD, xyz(src)), mul(BRADFORD, xyz(dst))
    scale = tuple(tuple(cone_dst[i] / cone_src[i] if i == j else 0 for j in range(3)) for i in range(3))
    return matmul(inverse(BRADFORD), matmul(scale, BRADFORD))


def encode(c):
    m = abs(c)
    e = 12.92 * m if m <= 0.0031308 else 1.055 * m ** (1 / 2.4) - 0.055
    return e if c >= 0 else -e


space = sys.argv[1]
primaries, white, gamma = SPACES[space]
linear = tuple((int(v) / 255) ** gamma for v in sys.argv[2:5])
m = matmul(bradford(white, D65), rgb_to_xyz(primaries, white))
out = [encode(c) for c in mul(XYZ_TO_SRGB, mul(m, linear))]
inside = all(-0.5 / 255 <= c < 1 + 0.5 / 255 for c in out)
print(",".join(str(min(255, max(0, round(c * 255)))) for c in out), "inside" if inside else "outside")
