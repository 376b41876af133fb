<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知选项“%1”。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知选项：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>“%1”后面缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>“%1”后面有多余的值。</translation>
    </message>
</context>
<context>
    <name>capture</name>
    <message>
        <source>The screen could not be read.</source>
        <translation>无法读取屏幕。</translation>
    </message>
    <message>
        <source>The screen cannot be read: there is no D-Bus session bus (package dbus-user-session).</source>
        <translation>无法读取屏幕：没有 D-Bus 会话总线（软件包 dbus-user-session）。</translation>
    </message>
    <message>
        <source>The screen cannot be read: no desktop portal offers screenshots here. Install the packages: %1</source>
        <translation>无法读取屏幕：这里没有提供屏幕截图的桌面门户。请安装软件包：%1</translation>
    </message>
    <message>
        <source>The desktop did not allow the screenshot.</source>
        <translation>桌面不允许屏幕截图。</translation>
    </message>
    <message>
        <source>GNOME remembers this answer. To be asked again, run:
%1</source>
        <translation>GNOME 会记住这个回答。要让它再次询问，请运行：
%1</translation>
    </message>
    <message>
        <source>KDE Plasma takes screenshots only while KWin composites with OpenGL (System Settings, Display and Monitor, Compositor).</source>
        <translation>KDE Plasma 只有在 KWin 以 OpenGL 合成时才能截屏（系统设置、显示和监视器、混成器）。</translation>
    </message>
    <message>
        <source>The wlroots portal takes screenshots with grim: install the package grim.</source>
        <translation>wlroots 门户用 grim 截屏：请安装软件包 grim。</translation>
    </message>
    <message>
        <source>The screen cannot be read: the desktop portal did not answer within %1 seconds.</source>
        <translation>无法读取屏幕：桌面门户在 %1 秒内没有回答。</translation>
    </message>
    <message>
        <source>The desktop did not hand over the screenshot within %1 seconds; it may still be waiting for an answer to its question whether to allow it.</source>
        <translation>桌面在 %1 秒内没有交出屏幕截图；它可能仍在等待是否允许截图的回答。</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示本帮助并退出。</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>显示程序版本并退出。</translation>
    </message>
    <message>
        <source>Pick a colour from the screen and print its code; arrows move by one pixel, Enter or a click takes the colour, Esc cancels (exit status 1).</source>
        <translation>从屏幕捕获一个颜色并输出它的代码；方向键每次移动一个像素，回车或单击取色，Esc 取消（退出状态 1）。</translation>
    </message>
    <message>
        <source>Print the eleven colour slots.</source>
        <translation>输出十一个颜色记录。</translation>
    </message>
    <message>
        <source>Store the colours of a palette file (GIMP palette, CSS custom properties or a hex list; - for standard input) in the slots, from the first slot on. A file that cannot be read changes no slot.</source>
        <translation>把调色板文件（GIMP 调色板、CSS 自定义属性或 hex 列表；- 表示标准输入）中的颜色从第一个记录起存入颜色记录。无法读取的文件不会改动任何记录。</translation>
    </message>
    <message>
        <source>Show the program&apos;s texts in this language: zh (Chinese) or en (English). Without it the environment variable COLVANE_LANG, then the desktop&apos;s language decide.</source>
        <translation>用这种语言显示程序的文字：zh（中文）或 en（英文）。不给出时由环境变量 COLVANE_LANG 决定，其次由桌面的语言决定。</translation>
    </message>
    <message>
        <source>A colour picker for web designers. Without options it opens its window.</source>
        <translation>网页设计用的颜色捕获工具。不带选项时打开程序窗口。</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 是文件夹</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is too large for a palette file</source>
        <translation>%1 太大，不可能是调色板文件</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1，第 %2 行</translation>
    </message>
    <message>
        <source>colvane: %1: %2; no slot was changed
</source>
        <translation>colvane: %1：%2；没有改动任何记录
</translation>
    </message>
    <message>
        <source>--lang is zh or en, not &quot;%1&quot;</source>
        <translation>--lang 只能是 zh 或 en，不能是“%1”</translation>
    </message>
    <message>
        <source>--format of --slots is hex, gpl or css, not &quot;%1&quot;</source>
        <translation>--slots 的 --format 只能是 hex、gpl 或 css，不能是“%1”</translation>
    </message>
    <message>
        <source>--contrast takes two colours</source>
        <translation>--contrast 需要两个颜色</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>--load-slots needs a file name</source>
        <translation>--load-slots 需要一个文件名</translation>
    </message>
    <message>
        <source>Print the colours last picked from the screen or copied, newest first, one a line.</source>
        <translation>输出最近从屏幕捕获或复制过的颜色，最新的在前，每行一个。</translation>
    </message>
    <message>
        <source>--format of %1 is one of %2; not &quot;%3&quot;</source>
        <translation>%1 的 --format 只能是 %2 之一，不能是“%3”</translation>
    </message>
    <message>
        <source>With --pick: print the colour as sRGB, converted through the monitor&apos;s ICC profile (from the X root window, colord or --profile). Without a usable profile the screen value is printed and stderr says why.</source>
        <translation>与 --pick 一起使用：输出经显示器 ICC 配置文件（来自 X 根窗口、colord 或 --profile）换算的 sRGB 颜色。没有可用的配置文件时输出屏幕值，并在 stderr 上说明原因。</translation>
    </message>
    <message>
        <source>Use this ICC profile for every monitor instead of the desktop&apos;s: with --pick it implies --managed; without options it is the window&apos;s profile for this run.</source>
        <translation>所有显示器都用这个 ICC 配置文件，不用桌面的：与 --pick 一起使用时包含 --managed；不带其他选项时作为本次运行中窗口的配置文件。</translation>
    </message>
    <message>
        <source>--managed goes with --pick</source>
        <translation>--managed 只能与 --pick 一起使用</translation>
    </message>
    <message>
        <source>--profile goes with --pick or the window</source>
        <translation>--profile 只能与 --pick 或窗口一起使用</translation>
    </message>
    <message>
        <source>--profile needs a file name</source>
        <translation>--profile 需要一个文件名</translation>
    </message>
    <message>
        <source>Print the contrast ratio of two colours and whether it passes WCAG AA for large text, AA and AAA.</source>
        <translation>输出两个颜色的对比度，以及是否达到 WCAG 的大字 AA、AA 和 AAA 标准。</translation>
    </message>
    <message>
        <source>Print each colour in the notation --format names (hex by default), one a line.</source>
        <translation>按 --format 指定的表示法（默认 hex）输出每个颜色，每行一个。</translation>
    </message>
    <message>
        <source>With --pick, --history and --convert, a colour notation: hex (#RRGGBB, the default), rgb (r,g,b), long (the decimal value), name (of the name list), css-rgb, hsl, hwb, hsv, cmyk, lab, lch, oklab, oklch, p3 (display-p3) or srgb; with --pick and --convert also all (every notation, one &quot;name&lt;TAB&gt;text&quot; a line). With --slots: hex (a #RRGGBB a line, the default), gpl (GIMP palette) or css (custom properties in :root).</source>
        <translation>与 --pick、--history 和 --convert 一起使用时是颜色表示法：hex（#RRGGBB，默认）、rgb（r,g,b）、long（十进制值）、name（颜色名列表中的名字）、css-rgb、hsl、hwb、hsv、cmyk、lab、lch、oklab、oklch、p3（display-p3）或 srgb；与 --pick 和 --convert 一起使用时还可以是 all（所有表示法，每行一个“name&lt;TAB&gt;text”）。与 --slots 一起使用时：hex（每行一个 #RRGGBB，默认）、gpl（GIMP 调色板）或 css（:root 中的自定义属性）。</translation>
    </message>
    <message>
        <source>The two colours of --contrast, the colours of --convert. A colour is #RRGGBB, r,g,b, a decimal colour value, a colour name or any CSS colour: #RGB, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch(), color(), also hsv() and cmyk(). One outside sRGB is gamut-mapped into it.</source>
        <translation>--contrast 的两个颜色，--convert 的颜色。颜色可以是 #RRGGBB、r,g,b、十进制颜色值、颜色名或任何 CSS 颜色：#RGB、rgb()、hsl()、hwb()、lab()、lch()、oklab()、oklch()、color()，还有 hsv() 和 cmyk()。超出 sRGB 的颜色会映射到 sRGB 内。</translation>
    </message>
    <message>
        <source>[COLOUR...]</source>
        <translation>[颜色...]</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour: %2</source>
        <translation>“%1”不是颜色：%2</translation>
    </message>
    <message>
        <source>%1 lies outside sRGB; its chroma was reduced to bring it in</source>
        <translation>%1 超出 sRGB，已降低彩度使它落入 sRGB</translation>
    </message>
    <message>
        <source>%1 is partly transparent; the alpha was dropped</source>
        <translation>%1 是半透明的，已去掉 alpha</translation>
    </message>
    <message>
        <source>%1 has no name in the name list</source>
        <translation>%1 在颜色名列表中没有名字</translation>
    </message>
    <message>
        <source>choose one of --pick, --slots, --load-slots, --history, --contrast and --convert</source>
        <translation>只能选 --pick、--slots、--load-slots、--history、--contrast 和 --convert 中的一个</translation>
    </message>
    <message>
        <source>--format goes with --pick, --slots, --history or --convert</source>
        <translation>--format 只能与 --pick、--slots、--history 或 --convert 一起使用</translation>
    </message>
    <message>
        <source>--convert takes one colour or more</source>
        <translation>--convert 需要至少一个颜色</translation>
    </message>
    <message>
        <source>colours</source>
        <comment>the arguments&apos; name in --help</comment>
        <translation>颜色</translation>
    </message>
    <message>
        <source>file</source>
        <comment>value name in --help</comment>
        <translation>文件</translation>
    </message>
    <message>
        <source>format</source>
        <comment>value name in --help</comment>
        <translation>表示法</translation>
    </message>
    <message>
        <source>language</source>
        <comment>value name in --help</comment>
        <translation>语言</translation>
    </message>
    <message>
        <source>cannot find the program&apos;s own file, which the display module is found from: %1</source>
        <translation>找不到程序自身的文件，无法据此找到显示模块：%1</translation>
    </message>
    <message>
        <source>cannot load %1: %2</source>
        <translation>无法加载 %1：%2</translation>
    </message>
    <message>
        <source>%1 names no version, so it is not the display module of this program (Colvane %2): install Colvane again so that the two match</source>
        <translation>%1 未标明版本，不是本程序（Colvane %2）的显示模块：请重新安装 Colvane，使两者一致</translation>
    </message>
    <message>
        <source>%1 is the display module of Colvane %2, but this program is Colvane %3: install Colvane again so that the two match</source>
        <translation>%1 是 Colvane %2 的显示模块，而本程序是 Colvane %3：请重新安装 Colvane，使两者一致</translation>
    </message>
</context>
<context>
    <name>frmColorPicker</name>
    <message>
        <source>Click once on the scanned screen colour: the colour code of that point is taken!</source>
        <translation>在扫描到的屏幕颜色上点击一下鼠标，该位置的颜色代码即被捕获完成！</translation>
    </message>
    <message>
        <source>AA large %1  AA %2  AAA %3</source>
        <translation>大字AA %1  AA %2  AAA %3</translation>
    </message>
    <message>
        <source>White %1   Black %2</source>
        <translation>白 %1   黑 %2</translation>
    </message>
    <message>
        <source>Contrast of %1 with white: %2
with black: %3</source>
        <translation>%1 与白色的对比度：%2
与黑色：%3</translation>
    </message>
    <message>
        <source>
Gradient %1
%2</source>
        <translation>
渐变 %1
%2</translation>
    </message>
    <message>
        <source>
Gradient, %1 on %2: %3</source>
        <translation>
渐变，%1 与 %2：%3</translation>
    </message>
    <message>
        <source>The gradient palette was not updated.</source>
        <translation>渐变调色板没有更新。</translation>
    </message>
    <message>
        <source>The temporary file %1 could not be written. %2
%3</source>
        <translation>无法写入临时文件 %1，%2
%3</translation>
    </message>
    <message>
        <source>The temporary file %1 could not be read. %2</source>
        <translation>无法读取临时文件 %1，%2</translation>
    </message>
    <message>
        <source>The temporary folder could not be made. %1
%2</source>
        <translation>无法创建临时文件夹，%1
%2</translation>
    </message>
    <message>
        <source>The temporary folder %1 cannot be used; the gradient palette uses %2 instead.
%3</source>
        <translation>临时文件夹 %1 无法使用，渐变调色板改用 %2。
%3</translation>
    </message>
    <message>
        <source>GIMP palette (*.gpl)</source>
        <translation>GIMP 调色板 (*.gpl)</translation>
    </message>
    <message>
        <source>CSS custom properties (*.css)</source>
        <translation>CSS 自定义属性 (*.css)</translation>
    </message>
    <message>
        <source>Hex list (*.hex *.txt)</source>
        <translation>Hex 列表 (*.hex *.txt)</translation>
    </message>
    <message>
        <source>Save the colour slots as a palette</source>
        <translation>把颜色记录保存为调色板</translation>
    </message>
    <message>
        <source>%1: choose a name ending in .gpl (GIMP palette), .css (CSS custom properties), .hex or .txt (hex list).</source>
        <translation>%1：请选择以 .gpl（GIMP 调色板）、.css（CSS 自定义属性）、.hex 或 .txt（hex 列表）结尾的文件名。</translation>
    </message>
    <message>
        <source>The palette could not be saved to %1: %2</source>
        <translation>调色板无法保存到 %1：%2</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Current color</translation>
    </message>
    <message>
        <source>Invert color</source>
        <translation>Invert color</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Slots:</source>
        <translation>记录：</translation>
    </message>
    <message>
        <source>&amp;Long:</source>
        <translation>&amp;Long:</translation>
    </message>
    <message>
        <source>&amp;Hex:</source>
        <translation>&amp;Hex:</translation>
    </message>
    <message>
        <source>&amp;RGB:</source>
        <translation>&amp;RGB:</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>&amp;IE 4+</source>
        <translation>&amp;IE 4+</translation>
    </message>
    <message>
        <source>Pick from the screen</source>
        <translation>开始从屏幕捕获</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>使用说明</translation>
    </message>
    <message>
        <source>Palette-&gt;</source>
        <translation>调色板-&gt;</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Shift + click to make a gradient</source>
        <translation>Shift + click to make a gradient</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>渐变倾斜</translation>
    </message>
    <message>
        <source>Palette&lt;-</source>
        <translation>调色板&lt;-</translation>
    </message>
    <message>
        <source>A tool no web designer can do without, and taking colours matters a lot. If you like a colour on some website but do not know its code, and cannot be bothered to read the page&apos;s code, this program is what you need: it quickly takes the colour of the screen under the mouse. It shows the colour in several codes, Long, Hex, RGB and IE, and adds palettes of many colours.</source>
        <translation>这是一个做网页设计页面时不可缺少的工具，颜色的捕获也是很重要。如果你喜欢某个网站上的颜色，而你不知道颜色代码，又懒得看代码。 这个程序就是你需要的， 快速的截取鼠标所在屏的颜色。程序显示Long,Hex,RGB,,IE等多种类型的颜色代码，而且添加了多种颜色的调色板。</translation>
    </message>
    <message>
        <source>Colvane %1

A colour picker for web designers: take any pixel of the screen and copy its decimal, #RRGGBB, r,g,b and colour-name codes.

Copyright (c) 2026 the Colvane developers. Released under the MIT licence.</source>
        <translation>Colvane %1

A colour picker for web designers: take any pixel of the screen and copy its decimal, #RRGGBB, r,g,b and colour-name codes.

Copyright (c) 2026 the Colvane developers. Released under the MIT licence.</translation>
    </message>
    <message>
        <source>About Colvane</source>
        <translation>About Colvane</translation>
    </message>
    <message>
        <source>Each new folder was removed at once.</source>
        <translation>每个新建的文件夹都立即被删除了。</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>Right-click to keep the color here!</source>
        <translation>鼠标右键保存颜色记录！</translation>
    </message>
    <message>
        <source>24-bit color</source>
        <translation>24位颜色</translation>
    </message>
    <message>
        <source>16-bit color</source>
        <translation>16位颜色</translation>
    </message>
    <message>
        <source>Web-safe color</source>
        <translation>网页颜色</translation>
    </message>
    <message>
        <source>PC grid</source>
        <translation>PC颜色</translation>
    </message>
    <message>
        <source>IE colors</source>
        <translation>IE常用颜色</translation>
    </message>
    <message>
        <source>Color bar</source>
        <translation>颜色条</translation>
    </message>
    <message>
        <source>Palette area</source>
        <translation>调色板区域</translation>
    </message>
    <message>
        <source>Hue strip</source>
        <translation>色调条</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>记录 %1：%2</translation>
    </message>
    <message>
        <source>Copy the Long code</source>
        <translation>复制 Long 代码</translation>
    </message>
    <message>
        <source>Copy the Hex code</source>
        <translation>复制 Hex 代码</translation>
    </message>
    <message>
        <source>Copy the RGB code</source>
        <translation>复制 RGB 代码</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>Color bar: %1</source>
        <translation>颜色条：%1</translation>
    </message>
    <message>
        <source>Colour history: click, or press Ctrl+H</source>
        <translation>颜色历史：单击或按 Ctrl+H</translation>
    </message>
    <message>
        <source>The history file cannot be read</source>
        <translation>无法读取颜色历史文件</translation>
    </message>
    <message>
        <source>No colour picked or copied yet</source>
        <translation>还没有捕获或复制过颜色</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>清除历史</translation>
    </message>
    <message>
        <source>The other value of the colour, through the monitor profile</source>
        <translation>经显示器配置文件换算的另一个颜色值</translation>
    </message>
    <message>
        <source>A pick takes the &amp;sRGB value (through the monitor profile)</source>
        <translation>捕获取 &amp;sRGB 值（经显示器配置文件换算）</translation>
    </message>
    <message>
        <source>Monitor &amp;profile from a file...</source>
        <translation>从文件选择显示器配置文件(&amp;P)...</translation>
    </message>
    <message>
        <source>Monitor profile from the &amp;desktop</source>
        <translation>使用桌面的显示器配置文件(&amp;D)</translation>
    </message>
    <message>
        <source>Monitor profile</source>
        <translation>显示器配置文件</translation>
    </message>
    <message>
        <source>ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)</source>
        <translation>ICC 配置文件 (*.icc *.icm *.ICC *.ICM);;所有文件 (*)</translation>
    </message>
    <message>
        <source>sRGB: no conversion (see tip)</source>
        <translation>sRGB：无法换算（见提示）</translation>
    </message>
    <message>
        <source>screen %1%2</source>
        <translation>屏幕 %1%2</translation>
    </message>
    <message>
        <source>&amp;CSS</source>
        <translation>&amp;CSS</translation>
    </message>
    <message>
        <source>Every notation of this colour: choose one to copy it. Ctrl+Shift+V shows a colour pasted in any notation.</source>
        <translation>这个颜色的各种表示法：选一个即可复制。按 Ctrl+Shift+V 显示粘贴的任何表示法的颜色。</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>&amp;Paste a colour</source>
        <translation>粘贴颜色(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Type a colour...</source>
        <translation>输入颜色(&amp;T)...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour: %2</source>
        <translation>“%1”不是颜色：%2</translation>
    </message>
    <message>
        <source>%1 lies outside sRGB; its chroma was reduced to bring it in.</source>
        <translation>%1 超出 sRGB，已降低彩度使它落入 sRGB。</translation>
    </message>
    <message>
        <source>%1 is partly transparent; the alpha was dropped.</source>
        <translation>%1 是半透明的，已去掉 alpha。</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>A colour in any notation (#RGB, rgb(), hsl(), oklch(), a name...):</source>
        <translation>任何表示法的颜色（#RGB、rgb()、hsl()、oklch()、颜色名...）：</translation>
    </message>
    <message>
        <source>Screen &amp;value %1</source>
        <translation>屏幕值 %1(&amp;V)</translation>
    </message>
    <message>
        <source>sRGB &amp;value %1</source>
        <translation>sRGB 值 %1(&amp;V)</translation>
    </message>
    <message>
        <source>pass</source>
        <comment>contrast</comment>
        <translation>通过</translation>
    </message>
    <message>
        <source>fail</source>
        <comment>contrast</comment>
        <translation>未通过</translation>
    </message>
    <message>
        <source>%1  AA large text: %2  AA: %3  AAA: %4</source>
        <translation>%1  大字AA：%2  AA：%3  AAA：%4</translation>
    </message>
</context>
<context>
    <name>monitorprofile</name>
    <message>
        <source>sRGB %1</source>
        <translation>sRGB %1</translation>
    </message>
    <message>
        <source>colord (device XRANDR_name=%1)</source>
        <translation>colord（设备 XRANDR_name=%1）</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>%1 毫秒内没有回答</translation>
    </message>
    <message>
        <source>an answer that is not a device</source>
        <translation>回答不是设备</translation>
    </message>
    <message>
        <source>%1 (colord&apos;s profile of %2)</source>
        <translation>%1（colord 给 %2 的配置文件）</translation>
    </message>
    <message>
        <source>colord does not run</source>
        <translation>colord 没有运行</translation>
    </message>
    <message>
        <source>no system bus to reach colord</source>
        <translation>没有可连接 colord 的系统总线</translation>
    </message>
    <message>
        <source>nothing in %1</source>
        <translation>%1 中没有</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>no profile source runs here</source>
        <translation>这里没有可用的配置文件来源</translation>
    </message>
    <message>
        <source>No colour conversion for screen %1: no monitor profile found (%2).</source>
        <translation>屏幕 %1 不换算颜色：找不到显示器配置文件（%2）。</translation>
    </message>
    <message>
        <source>No colour conversion for screen %1: the profile in %2 %3.</source>
        <translation>屏幕 %1 不换算颜色：%2 中的配置文件%3。</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>是空的</translation>
    </message>
    <message>
        <source>is too large for a profile</source>
        <translation>太大，不可能是配置文件</translation>
    </message>
    <message>
        <source>is cut short</source>
        <translation>不完整</translation>
    </message>
    <message>
        <source>is not an ICC profile</source>
        <translation>不是 ICC 配置文件</translation>
    </message>
    <message>
        <source>is not a display profile (but a printer&apos;s, a scanner&apos;s or another kind)</source>
        <translation>不是显示器配置文件（而是打印机、扫描仪或其他类型的）</translation>
    </message>
    <message>
        <source>is a display profile, but not of RGB values</source>
        <translation>是显示器配置文件，但不是 RGB 值的</translation>
    </message>
    <message>
        <source>is damaged (its table of contents points outside it or lacks the colorants)</source>
        <translation>已损坏（标签表指向文件之外或缺少原色）</translation>
    </message>
    <message>
        <source>cannot be used for a conversion into sRGB</source>
        <translation>无法用于换算到 sRGB</translation>
    </message>
    <message>
        <source>is not usable</source>
        <translation>无法使用</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>%1 bytes, too large for a profile</source>
        <translation>%1 字节，太大，不可能是配置文件</translation>
    </message>
    <message>
        <source>%1 of the X root window</source>
        <translation>X 根窗口的 %1</translation>
    </message>
    <message>
        <source>not a list of bytes</source>
        <translation>不是字节列表</translation>
    </message>
    <message>
        <source> (mapped)</source>
        <translation>（已映射）</translation>
    </message>
    <message>
        <source>the colour lies outside sRGB; it was mapped into sRGB</source>
        <translation>颜色超出 sRGB，已映射到 sRGB 内</translation>
    </message>
</context>
<context>
    <name>notation</name>
    <message>
        <source>too long to be one colour</source>
        <translation>太长，不可能是一个颜色</translation>
    </message>
    <message>
        <source>a comment that is never closed</source>
        <translation>注释没有结束</translation>
    </message>
    <message>
        <source>an escaped character, which no colour needs</source>
        <translation>转义字符，颜色里用不到</translation>
    </message>
    <message>
        <source>a number too large or too small to use</source>
        <translation>数字太大或太小，无法使用</translation>
    </message>
    <message>
        <source>unexpected character &quot;%1&quot;</source>
        <translation>意外的字符“%1”</translation>
    </message>
    <message>
        <source>no colour given</source>
        <translation>没有给出颜色</translation>
    </message>
    <message>
        <source>expected a colour: #hex, a name or a function such as rgb()</source>
        <translation>这里应是颜色：#hex、颜色名或 rgb() 之类的函数</translation>
    </message>
    <message>
        <source>unexpected text after the colour</source>
        <translation>颜色后面有多余的文字</translation>
    </message>
    <message>
        <source>a hex colour has 3, 4, 6 or 8 digits</source>
        <translation>hex 颜色是 3、4、6 或 8 位</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a hex digit</source>
        <translation>“%1”不是十六进制数字</translation>
    </message>
    <message>
        <source>currentcolor is the colour of the text around it, not one fixed colour</source>
        <translation>currentcolor 是周围文字的颜色，不是一个固定的颜色</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a system colour, which follows the desktop&apos;s theme</source>
        <translation>“%1”是系统颜色，随桌面主题而变</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour name</source>
        <translation>“%1”不是颜色名</translation>
    </message>
    <message>
        <source>a relative colour (&quot;from&quot;) is not one fixed colour</source>
        <translation>相对颜色（“from”）不是一个固定的颜色</translation>
    </message>
    <message>
        <source>a hue is a number or an angle, not a percentage</source>
        <translation>色相是数字或角度，不能是百分数</translation>
    </message>
    <message>
        <source>a unit (&quot;%1&quot;) where a number or percentage belongs</source>
        <translation>这里应是数字或百分数，却有单位（“%1”）</translation>
    </message>
    <message>
        <source>%1() is computed where it is used, not one fixed colour</source>
        <translation>%1() 在使用处才计算，不是一个固定的颜色</translation>
    </message>
    <message>
        <source>a comma: only rgb(), hsl() and cmyk() take commas, and then between every value</source>
        <translation>逗号：只有 rgb()、hsl() 和 cmyk() 可以用逗号，而且每两个值之间都要有</translation>
    </message>
    <message>
        <source>a value is missing</source>
        <translation>缺少一个值</translation>
    </message>
    <message>
        <source>expected a hue: a number, an angle or none</source>
        <translation>这里应是色相：数字、角度或 none</translation>
    </message>
    <message>
        <source>expected a number, a percentage or none</source>
        <translation>这里应是数字、百分数或 none</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an angle unit: deg, rad, grad or turn</source>
        <translation>“%1”不是角度单位：deg、rad、grad 或 turn</translation>
    </message>
    <message>
        <source>expected &quot;,&quot;: the values are separated by commas</source>
        <translation>这里应是“,”：各个值用逗号分隔</translation>
    </message>
    <message>
        <source>a comma among values separated by spaces</source>
        <translation>用空格分隔的值中间出现了逗号</translation>
    </message>
    <message>
        <source>&quot;)&quot; is missing</source>
        <translation>缺少“)”</translation>
    </message>
    <message>
        <source>expected &quot;)&quot;: too many values</source>
        <translation>这里应是“)”：值太多</translation>
    </message>
    <message>
        <source>rgb() with commas takes three numbers or three percentages</source>
        <translation>用逗号的 rgb() 要三个数字或三个百分数</translation>
    </message>
    <message>
        <source>hsl() with commas takes its saturation and lightness in percent</source>
        <translation>用逗号的 hsl() 的饱和度和亮度要用百分数</translation>
    </message>
    <message>
        <source>%1() is not a colour function</source>
        <translation>%1() 不是颜色函数</translation>
    </message>
    <message>
        <source>expected a colour space: srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50 or xyz-d65</source>
        <translation>这里应是色彩空间：srgb、srgb-linear、display-p3、a98-rgb、prophoto-rgb、rec2020、xyz、xyz-d50 或 xyz-d65</translation>
    </message>
    <message>
        <source>an r,g,b code is three whole numbers 0..255 separated by commas</source>
        <translation>r,g,b 代码是用逗号分隔的三个 0..255 的整数</translation>
    </message>
    <message>
        <source>a decimal colour value is a whole number 0..16777215</source>
        <translation>十进制颜色值是 0..16777215 的整数</translation>
    </message>
    <message>
        <source>a value too far out of range to make a colour of</source>
        <translation>值超出范围太远，无法成为颜色</translation>
    </message>
    <message>
        <source>expected a CSS colour such as #RRGGBB, rgb(), oklch() or a name</source>
        <translation>这里应是 CSS 颜色，如 #RRGGBB、rgb()、oklch() 或颜色名</translation>
    </message>
</context>
<context>
    <name>palettefile</name>
    <message>
        <source>binary data, not a palette file</source>
        <translation>二进制数据，不是调色板文件</translation>
    </message>
    <message>
        <source>the file holds no colour</source>
        <translation>文件中没有颜色</translation>
    </message>
    <message>
        <source>more than %1 colours (there are %1 slots)</source>
        <translation>颜色超过 %1 个（只有 %1 个记录）</translation>
    </message>
    <message>
        <source>expected &quot;R G B name&quot; with R, G and B from 0 to 255, found &quot;%1&quot;</source>
        <translation>这里应是“R G B 名字”，R、G、B 为 0 到 255，却是“%1”</translation>
    </message>
    <message>
        <source>expected a colour #RRGGBB, found &quot;%1&quot;</source>
        <translation>这里应是颜色 #RRGGBB，却是“%1”</translation>
    </message>
    <message>
        <source>a comment is not closed</source>
        <translation>注释没有结束</translation>
    </message>
    <message>
        <source>expected a :root rule</source>
        <translation>这里应是 :root 规则</translation>
    </message>
    <message>
        <source>expected &quot;{&quot; after :root</source>
        <translation>:root 后面应是“{”</translation>
    </message>
    <message>
        <source>the :root rule is not closed with &quot;}&quot;</source>
        <translation>:root 规则没有用“}”结束</translation>
    </message>
    <message>
        <source>expected a custom property &quot;--name: #RRGGBB;&quot;</source>
        <translation>这里应是自定义属性“--name: #RRGGBB;”</translation>
    </message>
    <message>
        <source>expected &quot;:&quot; after %1</source>
        <translation>%1 后面应是“:”</translation>
    </message>
    <message>
        <source>%1 is not a colour (%2): &quot;%3&quot;</source>
        <translation>%1 不是颜色（%2）：“%3”</translation>
    </message>
    <message>
        <source>expected &quot;;&quot; after %1</source>
        <translation>%1 后面应是“;”</translation>
    </message>
    <message>
        <source>unexpected text after the :root rule</source>
        <translation>:root 规则后面有多余的文字</translation>
    </message>
</context>
<context>
    <name>slotstore</name>
    <message>
        <source>Another program is saving the colour slots.</source>
        <translation>另一个程序正在保存颜色记录。</translation>
    </message>
    <message>
        <source>The colour slots file %1 %2. It was not read and will not be overwritten; until it is mended, slot changes show in the window but are not saved.</source>
        <translation>颜色记录文件 %1 %2。它没有被读取，也不会被覆盖；在它恢复正常之前，颜色记录的更改只显示在窗口中，不会保存。</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>无法读取（%1）</translation>
    </message>
    <message>
        <source>is a link to a file that does not exist</source>
        <translation>是指向不存在的文件的链接</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>is larger than %1 KiB, far more than this program writes</source>
        <translation>大于 %1 KiB，不是本程序写的文件</translation>
    </message>
    <message>
        <source>was replaced while it was being read</source>
        <translation>在读取时被替换</translation>
    </message>
    <message>
        <source>is not a text file</source>
        <translation>不是文本文件</translation>
    </message>
    <message>
        <source>does not read as a settings file at line %1</source>
        <translation>第 %1 行不是设置文件的格式</translation>
    </message>
    <message>
        <source>The colour slots could not be saved to %1.
%2</source>
        <translation>颜色记录无法保存：%1
%2</translation>
    </message>
    <message>
        <source>Its folder cannot be made.</source>
        <translation>无法创建它的文件夹。</translation>
    </message>
    <message>
        <source>The colour history file %1 %2. It was not read and will not be overwritten; until it is mended, no colour is added to the history.</source>
        <translation>颜色历史文件 %1 %2。它没有被读取，也不会被覆盖；在它恢复正常之前，不会有颜色加入历史。</translation>
    </message>
    <message>
        <source>The colour history could not be saved to %1.
%2</source>
        <translation>颜色历史无法保存：%1
%2</translation>
    </message>
    <message>
        <source>Another program is saving the colour history.</source>
        <translation>另一个程序正在保存颜色历史。</translation>
    </message>
</context>
</TS>
