<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>LayoutEditor</name>
    <message>
        <location filename="../LayoutEditor.cpp" line="30"/>
        <source>Print line %1</source>
        <translation>打印第 %1 行</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="30"/>
        <source>Do not print line %1</source>
        <translation>不打印第 %1 行</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="39"/>
        <source>Text of line %1</source>
        <translation>第 %1 行的文字</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="47"/>
        <location filename="../LayoutEditor.cpp" line="56"/>
        <source>Font of line %1</source>
        <translation>第 %1 行的字体</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="75"/>
        <source>Print in the fonts&apos; colours</source>
        <translation>按字体颜色打印</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="75"/>
        <source>Print in dark green</source>
        <translation>按深绿色打印</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="84"/>
        <location filename="../LayoutEditor.cpp" line="98"/>
        <source>Move line %1</source>
        <translation>移动第 %1 行</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="113"/>
        <source>Offsets</source>
        <translation>偏移</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="121"/>
        <location filename="../LayoutEditor.cpp" line="138"/>
        <source>Box of line %1</source>
        <translation>第 %1 行的框</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="189"/>
        <source>Resize item %1</source>
        <translation>调整项目 %1 的大小</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="189"/>
        <location filename="../LayoutEditor.cpp" line="200"/>
        <source>Move item %1</source>
        <translation>移动项目 %1</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="208"/>
        <source>Text of item %1</source>
        <translation>项目 %1 的文字</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="216"/>
        <source>Error correction of item %1</source>
        <translation>项目 %1 的纠错级别</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="224"/>
        <source>Fit of item %1</source>
        <translation>项目 %1 的适应方式</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="282"/>
        <source>velmora is open on this layout. Close velmora first: it writes its whole layout when it closes, over what is saved here.</source>
        <translation>Velmora 主窗口正在使用这个版式。请先关闭 Velmora：它关闭时会写入整个版式，覆盖这里保存的内容。</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="311"/>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <location filename="../SheetTemplate.cpp" line="57"/>
        <source>The sheet&apos;s %1 must be a number of millimetres from 0, not &quot;%2&quot;</source>
        <translation>版纸的 %1 必须是从 0 起的毫米数，而不是“%2”</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="59"/>
        <source>The sheet&apos;s %1 must be a number of millimetres above 0, not &quot;%2&quot;</source>
        <translation>版纸的 %1 必须是大于 0 的毫米数，而不是“%2”</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="72"/>
        <source>The sheet&apos;s %1 must be a whole number from 1 to %2, not &quot;%3&quot;</source>
        <translation>版纸的 %1 必须是 1 到 %2 的整数，而不是“%3”</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="88"/>
        <source>The sheet&apos;s cropmarks must be yes or no, not &quot;%1&quot;</source>
        <translation>版纸的 cropmarks 必须是 yes 或 no，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="114"/>
        <source>The sheet&apos;s cards do not fit its paper (%1 × %2 mm): </source>
        <translation>版纸上的卡片超出了纸张（%1 × %2 毫米）：</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="120"/>
        <source>the first card&apos;s corner is at %1, %2 mm, off the paper</source>
        <translation>第一张卡片的左上角在 %1, %2 毫米处，在纸张之外</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="125"/>
        <source>%1 columns of %2 mm at a pitch of %3 mm from a left margin of %4 mm end at %5 mm</source>
        <translation>%1 列宽 %2 毫米的卡片，间距 %3 毫米，从左边距 %4 毫米起，止于 %5 毫米</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="132"/>
        <source>%1 rows of %2 mm at a pitch of %3 mm from a top margin of %4 mm end at %5 mm</source>
        <translation>%1 行高 %2 毫米的卡片，间距 %3 毫米，从上边距 %4 毫米起，止于 %5 毫米</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="139"/>
        <source>The sheet&apos;s cards overlap: %1 mm wide at a pitch of %2 mm across</source>
        <translation>版纸上的卡片相互重叠：宽 %1 毫米，横向间距 %2 毫米</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="144"/>
        <source>The sheet&apos;s cards overlap: %1 mm high at a pitch of %2 mm down</source>
        <translation>版纸上的卡片相互重叠：高 %1 毫米，纵向间距 %2 毫米</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="153"/>
        <source>The start position must be a place of the sheet, 1 to %1, not %2</source>
        <translation>起始位置必须是版纸上的位置，1 到 %1，而不是 %2</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="204"/>
        <source>The sheet&apos;s paper must be %1 or a width x height in mm such as 210x297, not &quot;%2&quot;</source>
        <translation>版纸的纸张必须是 %1，或以毫米表示的宽 x 高（如 210x297），而不是“%2”</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="222"/>
        <source>There is no sheet template &quot;%1&quot;; there are %2</source>
        <translation>没有版纸模板“%1”；现有的是 %2</translation>
    </message>
    <message>
        <location filename="../SheetTemplate.cpp" line="233"/>
        <source>A sheet written by hand needs sheetrows, sheetcolumns, cardwidth and cardheight; %1 is missing</source>
        <translation>手写的版纸需要 sheetrows、sheetcolumns、cardwidth 和 cardheight；缺少 %1</translation>
    </message>
</context>
</TS>
