<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Merge</name>
    <message>
        <location filename="../Calibration.cpp" line="75"/>
        <source>Crosses %1 and %2 are %3 mm apart on the paper, not %4 mm (%5 %): the printer or its driver is scaling the page (fit to page, or a wrong paper size), which no offset can make up for. Nothing was changed; print the sheet at actual size on the right paper.</source>
        <translation>十字 %1 和 %2 在纸上相距 %3 mm，而不是 %4 mm（%5 %）：打印机或其驱动在缩放页面（适合页面大小，或纸张尺寸不对），这是偏移无法弥补的。未作任何修改；请用正确的纸张按实际大小打印校准页。</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="102"/>
        <source>The printable area (%1 x %2 mm) is too small for the calibration sheet</source>
        <translation>可打印区域（%1 x %2 mm）太小，放不下校准页</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="116"/>
        <location filename="../Calibration.cpp" line="220"/>
        <source>There is no cross %1 on the calibration sheet: its crosses are A, B and C</source>
        <translation>校准页上没有十字 %1：只有 A、B、C 三个十字</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="144"/>
        <source>Printer offset calibration sheet</source>
        <translation>打印机偏移校准页</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="147"/>
        <source>Measure where the centre of each cross is with a ruler, in millimetres:</source>
        <translation>请用直尺量出每个十字中心的位置，单位为毫米：</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="152"/>
        <source>X from the paper&apos;s left edge, Y from its top edge.</source>
        <translation>X 从纸张左边缘量起，Y 从纸张上边缘量起。</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="156"/>
        <source>Then type what you measured into the X and Y boxes of the window Calibrate the printer</source>
        <translation>再把量得的数值填入“校准打印机”窗口里的 X 和 Y 框</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="158"/>
        <source>Then give the calibration what you measured, such as A=21.5,19</source>
        <translation>再把量得的数值填入校准，例如 A=21.5,19</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="162"/>
        <source>Output offset when this sheet was printed: X %1 mm  Y %2 mm</source>
        <translation>打印本页时的输出偏移：X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="168"/>
        <source>Print this sheet at actual size, without scaling.</source>
        <translation>请按实际大小打印本页，不要缩放。</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="181"/>
        <source>With the output offset X %1 mm  Y %2 mm cross %3 lies outside the printable area; set the offsets nearer 0 and print the sheet again</source>
        <translation>输出偏移为 X %1 mm  Y %2 mm 时，十字 %3 落在可打印区域之外；请把偏移改得接近 0 后重新打印校准页</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="214"/>
        <source>&apos;%1&apos; is not a cross&apos;s measurement: write the cross&apos;s letter, then X and Y in millimetres, as in A=21.5,19</source>
        <translation>“%1”不是十字的测量值：先写十字的字母，再写以毫米计的 X 和 Y，例如 A=21.5,19</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="232"/>
        <source>No cross was measured: give at least one, as in A=21.5,19</source>
        <translation>没有给出任何十字的测量值：至少给出一个，例如 A=21.5,19</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="244"/>
        <source>Cross %1 is measured twice</source>
        <translation>十字 %1 给了两次测量值</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="248"/>
        <source>Cross %1 cannot be at X %2 mm  Y %3 mm: the sheet is %4 x %5 mm</source>
        <translation>十字 %1 不可能在 X %2 mm  Y %3 mm：纸张只有 %4 x %5 mm</translation>
    </message>
    <message>
        <location filename="../Calibration.cpp" line="266"/>
        <source>Cross %1 was printed at X %2 mm  Y %3 mm and measured at X %4 mm  Y %5 mm, further off than a printer shifts a page: was another cross measured, or X and Y swapped?</source>
        <translation>十字 %1 打印在 X %2 mm  Y %3 mm，量得的却是 X %4 mm  Y %5 mm，偏差超出打印机可能的偏移：是不是量错了十字，或把 X 和 Y 写反了？</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="37"/>
        <location filename="../SheetPreview.cpp" line="55"/>
        <source>Not enough memory for a preview of %1 x %2 pixels</source>
        <translation>内存不足，无法生成 %1 x %2 像素的预览</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="132"/>
        <source>Line %1 lies wholly outside the printable area and will not print: &quot;%2&quot;</source>
        <translation>第 %1 行完全在可打印区域之外，不会打印出来：“%2”</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="143"/>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="144"/>
        <source>top</source>
        <translation>上</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="145"/>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="146"/>
        <source>bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="149"/>
        <source>Line %1 runs %2 mm past the printable area&apos;s %3 edge and is cut off there: &quot;%4&quot;</source>
        <translation>第 %1 行超出可打印区域%3边缘 %2 mm，超出部分会被截掉：“%4”</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="180"/>
        <source>A preview&apos;s resolution must be between %1 and %2 dpi, not %3</source>
        <translation>预览的分辨率必须在 %1 到 %2 dpi 之间，而不是 %3</translation>
    </message>
    <message>
        <location filename="../CardPreview.cpp" line="196"/>
        <source>The scan is too small to show at %1 dpi</source>
        <translation>扫描图太小，无法按 %1 dpi 显示</translation>
    </message>
    <message>
        <location filename="../CardScan.cpp" line="91"/>
        <source>The scan %1 has a resolution of %2 dpi; a scan&apos;s must be between %3 and %4 dpi</source>
        <translation>扫描图 %1 的分辨率为 %2 dpi；扫描图的分辨率必须在 %3 到 %4 dpi 之间</translation>
    </message>
    <message>
        <location filename="../CardScan.cpp" line="116"/>
        <source>Cannot open the scan %1: %2</source>
        <translation>无法打开扫描图 %1：%2</translation>
    </message>
    <message>
        <location filename="../CardScan.cpp" line="120"/>
        <location filename="../CardScan.cpp" line="133"/>
        <source>Cannot read the scan %1: %2</source>
        <translation>无法读取扫描图 %1：%2</translation>
    </message>
    <message>
        <location filename="../CardScan.cpp" line="124"/>
        <source>The scan %1 is neither a PNG nor a JPEG picture</source>
        <translation>扫描图 %1 既不是 PNG 也不是 JPEG 图片</translation>
    </message>
    <message>
        <location filename="../CardScan.cpp" line="160"/>
        <source>The scan %1 does not say at what resolution it was scanned: give its resolution in dpi</source>
        <translation>扫描图 %1 没有注明扫描分辨率：请给出它的分辨率（dpi）</translation>
    </message>
    <message>
        <location filename="../PaperSheet.cpp" line="68"/>
        <source>The printable area (%1 x %2 mm at %3, %4 mm) does not lie on the %5 x %6 mm sheet</source>
        <translation>可打印区域（%1 x %2 mm，位于 %3, %4 mm）不在 %5 x %6 mm 的纸张上</translation>
    </message>
</context>
<context>
    <name>Paper</name>
    <message>
        <location filename="../PaperSheet.cpp" line="87"/>
        <source>%1 %2 × %3 mm</source>
        <translation>%1 %2 × %3 毫米</translation>
    </message>
    <message>
        <location filename="../PaperSheet.cpp" line="90"/>
        <source>%1 × %2 mm</source>
        <translation>%1 × %2 毫米</translation>
    </message>
    <message>
        <location filename="../PaperSheet.cpp" line="97"/>
        <source>The printer has %1 paper, and the layout prints on %2</source>
        <translation>打印机装的是 %1 的纸，而版面印在 %2 上</translation>
    </message>
</context>
</TS>
