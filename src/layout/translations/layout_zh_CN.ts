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
        <location filename="../LayoutEditor.cpp" line="196"/>
        <source>velmora is open on this layout. Close velmora first: it writes its whole layout when it closes, over what is saved here.</source>
        <translation>Velmora 主窗口正在使用这个版式。请先关闭 Velmora：它关闭时会写入整个版式，覆盖这里保存的内容。</translation>
    </message>
    <message>
        <location filename="../LayoutEditor.cpp" line="225"/>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
</context>
</TS>
