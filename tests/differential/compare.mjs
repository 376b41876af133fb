// Differential test of the colour notations against an independent implementation of the web's
// colour definitions (the npm package colorjs.io, installed by scripts/setup.sh), run by node.
// Our side is the real program: `colvane --convert ... --format all|hex`, which needs no display.
//
//   node compare.mjs <colvane> [count]
//
// 1. Writers: random sRGB colours (and the corners and greys) in every notation, compared number
//    by number with the reference's conversion of the same colour, within the last printed digit;
//    every CSS notation we print is read back by the reference to the same 24-bit colour.
// 2. Reader: random colours in every CSS notation and syntax, many outside sRGB, read by both and
//    brought into sRGB with the CSS gamut mapping; the 24-bit results must agree.
// 3. Every named colour, and reader edge cases both implementations accept or both refuse.
// Exit status 0 when all agree; every disagreement is printed.

import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { homedir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

const colvane = process.argv[2];
const count = Number(process.argv[3] ?? 2000);
// The reference's exact version (scripts/setup.sh installs the one named here): each release may
// move a definition, and every difference below is explained against this one.
const referenceVersion = "0.7.1";
const moduleDir = path.join(process.env.COLVANE_NPM_DIR
    ?? path.join(process.env.XDG_CACHE_HOME ?? path.join(homedir(), ".cache"), "colvane", "npm"),
    `colorjs.io-${referenceVersion}`, "node_modules", "colorjs.io");
const modulePath = path.join(moduleDir, "dist", "color.js");
const installed = existsSync(modulePath)
    && JSON.parse(readFileSync(path.join(moduleDir, "package.json"), "utf8")).version;
if (installed !== referenceVersion) {
    console.error(`compare.mjs: no colorjs.io ${referenceVersion} at ${moduleDir}; run scripts/setup.sh`);
    process.exit(1);
}
const { default: Color } = await import(pathToFileURL(modulePath).href);

// A fixed seed keeps runs repeatable; COLVANE_DIFF_SEED tries others.
let seed = Number(process.env.COLVANE_DIFF_SEED ?? 20261214) >>> 0;
console.log(`seed ${seed}, ${count} colours a part`);
function random() {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const between = (lo, hi) => lo + (hi - lo) * random();
const pick = (list) => list[Math.floor(random() * list.length)];

let failures = 0;
let checks = 0;
function fail(message) {
    if (++failures <= 40)
        console.log("DIFFERS: " + message);
}

// Runs the program on many colours at once: one argument list per batch.
function convert(colours, format) {
    const out = [];
    for (let i = 0; i < colours.length; i += 500) {
        const batch = colours.slice(i, i + 500);
        out.push(execFileSync(colvane, ["--convert", ...batch, "--format", format],
            { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }));
    }
    return out.join(format === "all" ? "\n" : "");
}

// The notations, as the program lists them: "all" on a colour that has a name prints every one.
const notations = convert(["red"], "all").split("\n").filter(Boolean)
    .map((line) => line.split("\t")[0]);
// What the program writes that is no CSS; every other notation must read back in the reference.
const notCss = new Set(["rgb", "long", "name", "hsv", "cmyk"]);
const compared = new Set(["hex", "rgb", "long", "name", "css-rgb", "hsl", "hwb", "hsv", "cmyk", "lab",
    "lch", "oklab", "oklch", "p3", "srgb"]);
for (const n of notations)
    if (!compared.has(n)) fail(`the program writes ${n}, which this test does not compare`);
for (const n of compared)
    if (!notations.includes(n)) fail(`the program no longer writes ${n}`);

const hex2 = (n) => n.toString(16).toUpperCase().padStart(2, "0");
const hexOf = ([r, g, b]) => "#" + hex2(r) + hex2(g) + hex2(b);
const to8 = (coords) => coords.map((c) => Math.round(Math.min(1, Math.max(0, c)) * 255));

// --- 1. Writers -----------------------------------------------------------------------------
const colours = [[0, 0, 0], [255, 255, 255], [255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0],
    [0, 255, 255], [255, 0, 255], [128, 128, 128], [1, 1, 1], [254, 254, 254], [255, 0, 1]];
for (let i = 0; i < count; ++i)
    colours.push([0, 1, 2].map(() => Math.floor(random() * 256)));
const blocks = convert(colours.map(hexOf), "all").split("\n\n");
if (blocks.length !== colours.length)
    fail(`--format all gave ${blocks.length} blocks for ${colours.length} colours`);

// The numbers of a notation's text, "none" as NaN; percentages as written (without the %).
function numbers(text) {
    const inner = text.slice(text.indexOf("(") + 1, text.lastIndexOf(")"));
    return inner.split(/\s+/).filter((t) => !/^[a-z][a-z0-9-]*$/.test(t) || t === "none")
        .map((t) => (t === "none" ? NaN : Number(t.replace("%", ""))));
}

// ours against the reference, each within tolerance; hue positions compare round the circle,
// and a "none" hue stands for a grey whose reference chroma is next to nothing.
function near(label, ours, reference, tolerances, hueIndex = -1, chromaIndex = -1) {
    ++checks;
    for (let k = 0; k < reference.length; ++k) {
        const o = ours[k];
        let r = reference[k];
        if (k === hueIndex) {
            const chroma = chromaIndex >= 0 ? reference[chromaIndex] : 1;
            if (Number.isNaN(o) || Number.isNaN(r) || r === null) {
                if (!(Number.isNaN(o) && (Number.isNaN(r) || r === null || chroma < 1e-3)))
                    return fail(`${label}: hue ${o} vs ${r}`);
                continue;
            }
            // Near a grey a hue moves a lot for a tiny change of a and b.
            const slack = chromaIndex >= 0 ? 2e-6 / Math.max(chroma, 1e-9) * 180 / Math.PI : 0;
            const d = Math.abs(((o - r) % 360 + 540) % 360 - 180);
            if (d > tolerances[k] + slack)
                return fail(`${label}: hue ${o} vs ${r}`);
            continue;
        }
        if (r === null || Number.isNaN(r))
            r = 0;
        if (!(Math.abs(o - r) <= tolerances[k]))
            return fail(`${label}: [${ours}] vs [${reference.map((v) => +Number(v).toFixed(7))}]`);
    }
}

const half = (decimals) => 0.5 * 10 ** -decimals + 1e-9;
colours.forEach((rgb, i) => {
    const lines = Object.fromEntries((blocks[i] ?? "").split("\n").filter(Boolean)
        .map((line) => line.split("\t")));
    const label = (n) => `${hexOf(rgb)} ${n} ${lines[n]}`;
    const color = new Color("srgb", rgb.map((c) => c / 255));
    // The reference gives a powerless hue as null, which Number() would make 0.
    const coords = (space) => color.to(space).coords.map((c) => (c === null ? NaN : Number(c)));

    if (lines.hex !== hexOf(rgb)) fail(label("hex"));
    if (lines.rgb !== rgb.join(",")) fail(label("rgb"));
    if (lines.long !== String(rgb[0] + rgb[1] * 256 + rgb[2] * 65536)) fail(label("long"));
    if (lines["css-rgb"] !== `rgb(${rgb.join(" ")})`) fail(label("css-rgb"));
    near(label("hsl"), numbers(lines.hsl), coords("hsl"), [half(1), half(1), half(1)], 0, 1);
    near(label("hwb"), numbers(lines.hwb), coords("hwb"), [half(1), half(1), half(1)], 0);
    near(label("hsv"), numbers(lines.hsv), coords("hsv").map((c, k) => (k === 0 && Number.isNaN(c) ? 0 : c)),
        [half(1), half(1), half(1)], 0);
    const max = Math.max(...rgb);
    const cmyk = max === 0 ? [0, 0, 0, 100]
        : [...rgb.map((c) => (max - c) / max * 100), (1 - max / 255) * 100];
    near(label("cmyk"), numbers(lines.cmyk), cmyk, [half(1), half(1), half(1), half(1)]);
    near(label("lab"), numbers(lines.lab), coords("lab"), [half(2), half(2) + 1e-6, half(2) + 1e-6]);
    near(label("lch"), numbers(lines.lch), coords("lch"), [half(2), half(2) + 1e-6, half(2)], 2, 1);
    near(label("oklab"), numbers(lines.oklab), coords("oklab"),
        [half(4) + 1e-7, half(5) + 1e-7, half(5) + 1e-7]);
    near(label("oklch"), numbers(lines.oklch), coords("oklch"),
        [half(4) + 1e-7, half(5) + 1e-7, half(2)], 2, 1);
    near(label("p3"), numbers(lines.p3), coords("p3"), [half(4), half(4), half(4)]);
    near(label("srgb"), numbers(lines.srgb), rgb.map((c) => c / 255), [half(3), half(3), half(3)]);

    // What we print is CSS that the reference reads back to the same colour.
    for (const n of notations.filter((n) => !notCss.has(n))) {
        ++checks;
        try {
            const back = to8(new Color(lines[n]).to("srgb").coords.map(Number));
            if (hexOf(back) !== hexOf(rgb))
                fail(`${label(n)} reads back in the reference as ${hexOf(back)}`);
        } catch (e) {
            fail(`${label(n)} is no CSS to the reference: ${e.message}`);
        }
    }
});

// --- 2. Reader ------------------------------------------------------------------------------
// A random colour of each CSS notation, written in a random choice of its syntaxes.
const fmt = (x, d = 4) => String(+x.toFixed(d));
const maybePercent = (value, hundred) =>
    (random() < 0.5 ? fmt(value) : fmt(value / hundred * 100) + "%");
const hue = (h) => pick([fmt(h, 2), fmt(h, 2) + "deg", fmt(h / 360, 5) + "turn",
    fmt(h / 0.9, 3) + "grad", fmt(h * Math.PI / 180, 6) + "rad"]);
const alpha = () => (random() < 0.3 ? pick([" / 0.5", " / 50%", " / 1", " / 100%"]) : "");
const generators = {
    rgb: () => {
        const c = [0, 1, 2].map(() => between(0, 255));
        return random() < 0.5 ? `rgb(${c.map((v) => fmt(v, 2)).join(" ")}${alpha()})`
            : `rgba(${c.map((v) => fmt(v / 2.55, 3) + "%").join(", ")}, ${fmt(random(), 2)})`;
    },
    hsl: () => {
        const h = between(-360, 720);
        const s = between(0, 100);
        const l = between(0, 100);
        return random() < 0.5 ? `hsl(${hue(h)} ${fmt(s, 2)}% ${fmt(l, 2)}%${alpha()})`
            : `hsla(${fmt(h, 2)}, ${fmt(s, 2)}%, ${fmt(l, 2)}%, ${fmt(random(), 2)})`;
    },
    hwb: () => `hwb(${hue(between(0, 360))} ${fmt(between(0, 70), 2)}% ${fmt(between(0, 70), 2)}%${alpha()})`,
    lab: () => `lab(${maybePercent(between(0, 100), 100)} ${maybePercent(between(-125, 125), 125)} ${maybePercent(between(-125, 125), 125)}${alpha()})`,
    lch: () => `lch(${maybePercent(between(0, 100), 100)} ${maybePercent(between(0, 150), 150)} ${hue(between(0, 360))}${alpha()})`,
    oklab: () => `oklab(${maybePercent(between(0, 1), 1)} ${maybePercent(between(-0.4, 0.4), 0.4)} ${maybePercent(between(-0.4, 0.4), 0.4)}${alpha()})`,
    oklch: () => `oklch(${maybePercent(between(0, 1), 1)} ${maybePercent(between(0, 0.4), 0.4)} ${hue(between(0, 360))}${alpha()})`,
    color: () => {
        const space = pick(["srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "xyz", "xyz-d50", "xyz-d65"]);
        const c = [0, 1, 2].map(() => between(-0.1, 1.1));
        return `color(${space} ${c.map((v) => (random() < 0.8 ? fmt(v, 5) : fmt(v * 100, 3) + "%")).join(" ")}${alpha()})`;
    },
};
const texts = [];
for (let i = 0; i < count; ++i)
    for (const make of Object.values(generators))
        texts.push(make());
const read = convert(texts, "hex").split("\n");
let mapped = 0;
let offByOne = 0;
texts.forEach((text, i) => {
    ++checks;
    let color;
    try {
        color = new Color(text);
    } catch (e) {
        return fail(`${text}: the reference cannot read it: ${e.message}`);
    }
    const inGamut = color.inGamut("srgb");
    const reference = hexOf(to8(color.to("srgb").toGamut({ space: "srgb", method: "css" }).coords.map(Number)));
    if (!inGamut) ++mapped;
    if (read[i] === reference)
        return;
    // The two searches for the gamut boundary stop at chromas a hair apart; at 8 bits a channel
    // may then round the other way.
    const ours = [1, 3, 5].map((k) => parseInt(read[i].slice(k, k + 2), 16));
    const theirs = [1, 3, 5].map((k) => parseInt(reference.slice(k, k + 2), 16));
    if (!inGamut && ours.every((c, k) => Math.abs(c - theirs[k]) <= 1)) {
        ++offByOne;
        return;
    }
    fail(`${text}: ${read[i]} vs ${reference}${inGamut ? "" : " (gamut-mapped)"}`);
});
console.log(`reader: ${texts.length} colours, ${mapped} outside sRGB, ${offByOne} of them a step apart`);
if (offByOne > mapped / 50)
    fail(`${offByOne} gamut-mapped colours a step apart is too many`);

// --- 3. Names and edge cases ----------------------------------------------------------------
const names = ["aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque",
    "black", "blanchedalmond", "blue", "blueviolet", "brown", "burlywood", "cadetblue",
    "chartreuse", "chocolate", "coral", "cornflowerblue", "cornsilk", "crimson", "cyan",
    "darkblue", "darkcyan", "darkgoldenrod", "darkgray", "darkgreen", "darkgrey", "darkkhaki",
    "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred", "darksalmon",
    "darkseagreen", "darkslateblue", "darkslategray", "darkslategrey", "darkturquoise",
    "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey", "dodgerblue", "firebrick",
    "floralwhite", "forestgreen", "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod", "gray",
    "green", "greenyellow", "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki",
    "lavender", "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral",
    "lightcyan", "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey", "lightpink",
    "lightsalmon", "lightseagreen", "lightskyblue", "lightslategray", "lightslategrey",
    "lightsteelblue", "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon",
    "mediumaquamarine", "mediumblue", "mediumorchid", "mediumpurple", "mediumseagreen",
    "mediumslateblue", "mediumspringgreen", "mediumturquoise", "mediumvioletred", "midnightblue",
    "mintcream", "mistyrose", "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab",
    "orange", "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise",
    "palevioletred", "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue", "purple",
    "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon", "sandybrown",
    "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue", "slategray", "slategrey",
    "snow", "springgreen", "steelblue", "tan", "teal", "thistle", "tomato", "turquoise", "violet",
    "wheat", "white", "whitesmoke", "yellow", "yellowgreen", "transparent"];
// Edge cases of the syntax that both implementations accept. (The reference takes no line feed
// or form feed as a blank; our own tests cover those.)
const edges = ["#f80", "#F808", "#ff800080", "RGB(255 128 0)", "rgb(100% 50% 0%)",
    "rgb(255 none 0)", "rgba(255,128,0,.5)", "rgb(+255 .5e2 0 / 1)", "rgb(1e2\t0 0)",
    "hwb(none 10% 10%)", "hsl(none 0% 50%)",
    "hsl(0.5turn 100% 50%)", "hsl(200grad 100% 50%)", "hsl(3.14159rad 100% 50%)",
    "hsl(-180deg 100% 50%)", "hsl(540 100% 50%)", "Hsl(30deg 100% 50%)", "hwb(0 60% 60%)",
    "lab(100 0 0)", "lab(0 0 0)", "lch(50 0 none)", "oklch(1 0 none)",
    "oklch(0.628 64.42% 29.23deg)", "oklab(62.8% 56.2% 31.5%)", "lab(54.29% 64.64% 55.91%)",
    "color(srgb 100% 50% 0%)", "color(display-p3 1 0 0)", "color(rec2020 0 1 0)",
    "color(xyz-d50 0.9642 1 0.8251)", "color(prophoto-rgb 0 0 1)", "color(a98-rgb 0 1 0)",
    "oklch(70% 0.4 150)", "color(display-p3 0 1 0)", "lch(50 230 20)", "oklab(0.5 0.4 -0.4)",
    "  rgb( 1 2 3 )  ", "rgb(255 0 0 / none)", "oklch(63.7% 0.237 25.331)",
    "lab(120 0 0)", "oklch(1.2 0.3 100)", "oklch(0 0.3 100)"];
// The window's name list keeps the historical value of one name, which its readers honour.
const nameList = { darkseagreen: "#8FBC8B" };
const both = [...names, ...edges];
const ours = convert(both, "hex").split("\n");
both.forEach((text, i) => {
    ++checks;
    if (nameList[text]) {
        if (ours[i] !== nameList[text])
            fail(`${text}: ${ours[i]} vs the name list's ${nameList[text]}`);
        return;
    }
    let reference;
    try {
        reference = hexOf(to8(new Color(text).to("srgb").toGamut({ space: "srgb", method: "css" }).coords.map(Number)));
    } catch (e) {
        return fail(`${JSON.stringify(text)}: the reference cannot read it: ${e.message}`);
    }
    if (ours[i] !== reference)
        fail(`${JSON.stringify(text)}: ${ours[i]} vs ${reference}`);
});
// Refused by both: one program run each, as a refusal ends the run with status 2.
const refusedByBoth = ["currentcolor", "#12345", "rgb(", "notacolour", "color(unknown 1 2 3)",
    "rgb(255 0 0) red", ""];
// Refused by us, read by the reference: the web's comma syntax of hsl() takes saturation and
// lightness in percent only (numbers belong to the space syntax); the reference reads numbers
// there too.
const refusedByUs = ["hsl(30, 100, 50)", "hsla(30, 100, 50, 1)"];
for (const text of [...refusedByBoth, ...refusedByUs]) {
    ++checks;
    let referenceRefused = false;
    try { new Color(text); } catch { referenceRefused = true; }
    let status = 0;
    try {
        execFileSync(colvane, ["--convert", text], { stdio: "ignore" });
    } catch (e) {
        status = e.status;
    }
    if (referenceRefused !== refusedByBoth.includes(text) || status !== 2)
        fail(`${JSON.stringify(text)}: reference refused ${referenceRefused}, our status ${status}`);
}

console.log(`${checks} checks, ${failures} differences`);
console.log(`${checks - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
