<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>QtPrintTarget</name>
    <message>
        <location filename="../QtPrintTarget.cpp" line="17"/>
        <source>PDF file %1</source>
        <translation>PDF 文件 %1</translation>
    </message>
    <message>
        <location filename="../QtPrintTarget.cpp" line="20"/>
        <source>No printer: choose a printer or a PDF file with Printer setup</source>
        <translation>没有打印机：请用“打印设置”选择打印机或 PDF 文件</translation>
    </message>
    <message>
        <location filename="../QtPrintTarget.cpp" line="22"/>
        <source>Printer %1</source>
        <translation>打印机 %1</translation>
    </message>
    <message>
        <location filename="../QtPrintTarget.cpp" line="42"/>
        <source>No printer to ask for its paper: the preview is on A4</source>
        <translation>没有可以询问纸张的打印机，按 A4 纸预览</translation>
    </message>
</context>
</TS>
