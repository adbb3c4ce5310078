<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Batch</name>
    <message>
        <source>Prints the card of velmora&apos;s main window once for every record of a data file: the fields in its texts, such as {Name}, are replaced by the record&apos;s values.

Commands:
  print   print the cards (without --data: the layout once, as velmora&apos;s Print does)
  check   check every selected record of --data and print nothing</source>
        <translation type="vanished">按数据文件的每条记录各打印一张 velmora 主窗口的卡片：文字中的字段（如 {姓名}）换成该记录的值。

命令：
  print   打印卡片（不带 --data 时按版面打印一次，与 velmora 的“打印输出”相同）
  check   检查 --data 中选定的每条记录，不打印</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="76"/>
        <source>print or check</source>
        <translation>print 或 check</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="80"/>
        <source>The layout to print (default: the layout velmora keeps, %1).</source>
        <translation>要打印的版面（默认：velmora 保存的版面，%1）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="82"/>
        <location filename="../BatchProgram.cpp" line="84"/>
        <location filename="../BatchProgram.cpp" line="93"/>
        <location filename="../CalibrateCommand.cpp" line="148"/>
        <location filename="../CalibrateCommand.cpp" line="154"/>
        <location filename="../PreviewCommand.cpp" line="64"/>
        <location filename="../PreviewCommand.cpp" line="67"/>
        <location filename="../PreviewCommand.cpp" line="83"/>
        <location filename="../PreviewCommand.cpp" line="96"/>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="83"/>
        <location filename="../PreviewCommand.cpp" line="66"/>
        <source>The records: a %1 file.</source>
        <translation>记录：%1 文件。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="86"/>
        <source>The records to print, by number from 1, such as 1-50,75,100- (default: all).</source>
        <translation>要打印的记录，从 1 起编号，如 1-50,75,100-（默认：全部）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="87"/>
        <location filename="../PreviewCommand.cpp" line="74"/>
        <source>list</source>
        <translation>列表</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="88"/>
        <source>Pages of each card, one after the other (default: 1).</source>
        <translation>每张卡片连续打印的页数（默认：1）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="89"/>
        <location filename="../PreviewCommand.cpp" line="70"/>
        <source>n</source>
        <translation>数量</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="90"/>
        <location filename="../CalibrateCommand.cpp" line="150"/>
        <source>The CUPS queue (default: the default printer).</source>
        <translation>CUPS 打印队列（默认：默认打印机）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="91"/>
        <location filename="../CalibrateCommand.cpp" line="151"/>
        <location filename="../PreviewCommand.cpp" line="80"/>
        <source>queue</source>
        <translation>队列</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="92"/>
        <source>Print into this PDF file instead of on a printer.</source>
        <translation>打印到此 PDF 文件，而不是打印机。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="95"/>
        <source>One print job for each card, for printers fed by hand.</source>
        <translation>每张卡片一个打印作业，用于手动送纸的打印机。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="97"/>
        <source>Treat warnings (an empty field, a face not installed) as errors: print nothing, and end with 1.</source>
        <translation>把警告（空字段、未安装的字体）当作错误：什么也不打印，并以 1 结束。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="100"/>
        <source>The field separator of a text file (default: by its name&apos;s ending).</source>
        <translation>文本文件的字段分隔符（默认：按文件扩展名）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="100"/>
        <location filename="../PreviewCommand.cpp" line="99"/>
        <source>char</source>
        <translation>字符</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="102"/>
        <source>The encoding of a text file (default: by its byte-order mark, else UTF-8, else GB18030).</source>
        <translation>文本文件的编码（默认：按字节顺序标记，否则 UTF-8，再否则 GB18030）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="104"/>
        <location filename="../BatchProgram.cpp" line="107"/>
        <location filename="../PreviewCommand.cpp" line="102"/>
        <location filename="../PreviewCommand.cpp" line="106"/>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="106"/>
        <source>The sheet of an %1 file (default: the first).</source>
        <translation>%1 文件的工作表（默认：第一个）。</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="132"/>
        <source>No command given: print or check (see --help)</source>
        <translation>未给出命令：print 或 check（见 --help）</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="134"/>
        <location filename="../CalibrateCommand.cpp" line="164"/>
        <location filename="../PreviewCommand.cpp" line="111"/>
        <source>Unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="138"/>
        <source>Unknown command &quot;%1&quot;: print or check</source>
        <translation>未知命令“%1”：应为 print 或 check</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="148"/>
        <source>--records needs --data</source>
        <translation>--records 需要 --data</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="155"/>
        <source>--copies takes a number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--copies 应为 1 到 %1 的数，而不是“%2”</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="161"/>
        <source>check needs --data</source>
        <translation>check 需要 --data</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="166"/>
        <source>check prints nothing: --%1 is for print</source>
        <translation>check 不打印：--%1 用于 print</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="169"/>
        <location filename="../CalibrateCommand.cpp" line="45"/>
        <source>Give --printer or --pdf, not both</source>
        <translation>--printer 与 --pdf 只能给出一个</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="171"/>
        <source>--job-per-card is for printers; a PDF file holds every card</source>
        <translation>--job-per-card 用于打印机；PDF 文件包含全部卡片</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="95"/>
        <source>--delimiter takes one character, not &quot;%1&quot;</source>
        <translation>--delimiter 应为一个字符，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="76"/>
        <source>The table of a database (default: its only table).</source>
        <translation>数据库中的表（默认：唯一的表）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="78"/>
        <source>A query whose rows are the records, instead of a table.</source>
        <translation>以查询结果的各行作为记录，代替表。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="79"/>
        <source>sql</source>
        <translation>查询语句</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="119"/>
        <source>Give --table or --query, not both</source>
        <translation>请给出 --table 或 --query，不要同时给出</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="201"/>
        <location filename="../PreviewCommand.cpp" line="146"/>
        <source>--%1 needs --data</source>
        <translation>--%1 需要 --data</translation>
    </message>
    <message numerus="yes">
        <location filename="../BatchProgram.cpp" line="245"/>
        <location filename="../BatchProgram.cpp" line="331"/>
        <source>Nothing printed: %n record(s) cannot be printed</source>
        <translation>
            <numerusform>未打印任何内容：%n 条记录无法打印</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../BatchProgram.cpp" line="247"/>
        <location filename="../BatchProgram.cpp" line="264"/>
        <source>Nothing printed: %n warning(s), and --strict</source>
        <translation>
            <numerusform>未打印任何内容：有 %n 条警告，且给了 --strict</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="251"/>
        <location filename="../BatchProgram.cpp" line="261"/>
        <location filename="../BatchProgram.cpp" line="320"/>
        <source>Nothing printed: %1</source>
        <translation>未打印任何内容：%1</translation>
    </message>
    <message numerus="yes">
        <location filename="../BatchProgram.cpp" line="379"/>
        <source>%n record(s) checked, %1 bad, warnings: %2</source>
        <translation>
            <numerusform>已检查 %n 条记录，%1 条有误，警告 %2 条</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="405"/>
        <source>Cannot read the layout file %1</source>
        <translation>无法读取版面文件 %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../BatchProgram.cpp" line="368"/>
        <location filename="../PreviewCommand.cpp" line="213"/>
        <source>Record %1 is selected, but the data has %n record(s)</source>
        <translation>
            <numerusform>选定了第 %1 条记录，但数据只有 %n 条记录</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="65"/>
        <source>Prints the card of velmora&apos;s main window once for every record of a data file: the fields in its texts, such as {Name}, are replaced by the record&apos;s values.

Commands:
  print   print the cards (without --data: the layout once, as velmora&apos;s Print does)
  check   check every selected record of --data and print nothing
  preview    draw the card as it will come out, into a PNG or PDF file
  calibrate  print a sheet that measures the printer&apos;s offset, then set the offsets from what was measured
(velmora-batch preview --help and calibrate --help show their options.)</source>
        <translation>按数据文件的每条记录各打印一张 velmora 主窗口的卡片：文字中的字段（如 {姓名}）换成该记录的值。

命令：
  print   打印卡片（不带 --data 时按版面打印一次，与 velmora 的“打印输出”相同）
  check   检查 --data 中选定的每条记录，不打印
  preview    把卡片打印出来的样子画到 PNG 或 PDF 文件里
  calibrate  打印一张测量打印机偏移的校准页，再按量得的数值设置偏移
（velmora-batch preview --help 和 calibrate --help 列出它们的选项。）</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="372"/>
        <location filename="../PreviewCommand.cpp" line="218"/>
        <source>The data has no records</source>
        <translation>数据中没有记录</translation>
    </message>
    <message numerus="yes">
        <location filename="../BatchProgram.cpp" line="382"/>
        <source>%n record(s) checked, %1 bad</source>
        <translation>
            <numerusform>已检查 %n 条记录，%1 条有误</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="20"/>
        <source>pending</source>
        <translation>等待中</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="22"/>
        <source>held</source>
        <translation>已挂起</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="24"/>
        <source>processing</source>
        <translation>打印中</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="26"/>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="28"/>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="30"/>
        <source>aborted</source>
        <translation>已中止</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="32"/>
        <source>completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="34"/>
        <source>ended (the server keeps no record of how)</source>
        <translation>已结束（服务器未保留结束方式）</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="132"/>
        <source>Cannot follow the print jobs: %1</source>
        <translation>无法跟踪打印作业：%1</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="138"/>
        <source>Job %1-%2: %3</source>
        <translation>作业 %1-%2：%3</translation>
    </message>
    <message>
        <location filename="../PdfTarget.cpp" line="20"/>
        <location filename="../PdfTarget.cpp" line="43"/>
        <location filename="../PreviewCommand.cpp" line="229"/>
        <location filename="../PreviewCommand.cpp" line="252"/>
        <location filename="../PreviewCommand.cpp" line="267"/>
        <source>Unable to write to %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <location filename="../PdfTarget.cpp" line="76"/>
        <source>velmora-batch: %1 written, but its folder could not be synced: %2</source>
        <translation>velmora-batch：%1 已写入，但其所在文件夹无法同步：%2</translation>
    </message>
    <message>
        <location filename="../Progress.cpp" line="12"/>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <location filename="../Progress.cpp" line="13"/>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <location filename="../Progress.cpp" line="36"/>
        <source>%1 of %2 cards</source>
        <translation>%1/%2 张卡片</translation>
    </message>
    <message>
        <location filename="../Progress.cpp" line="40"/>
        <source>, %1 cards/s, %2 left</source>
        <translation>，每秒 %1 张，剩余 %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../Progress.cpp" line="47"/>
        <source>%n card(s) in %1 (%2 cards/s)</source>
        <translation>
            <numerusform>%n 张卡片，用时 %1（每秒 %2 张）</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="68"/>
        <source>The calibration sheet, printed with the output offset X %1 mm  Y %2 mm: %3</source>
        <translation>校准页已打印，输出偏移为 X %1 mm  Y %2 mm：%3</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="71"/>
        <source>Measure from the sheet&apos;s left edge (X) and top edge (Y) to the centre of each cross, in millimetres, then: velmora-batch calibrate set A=X,Y B=X,Y C=X,Y</source>
        <translation>请用直尺量出每个十字中心到纸张左边缘（X）和上边缘（Y）的距离，单位毫米，然后运行：velmora-batch calibrate set A=X,Y B=X,Y C=X,Y</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="90"/>
        <source>velmora is open on %1 and would write its own offsets over the new ones when it closes: close it first (or give --force to write them all the same)</source>
        <translation>velmora 正打开着 %1，它关闭时会用它自己的偏移盖掉新的偏移：请先关闭它（或者加上 --force 仍然写入）</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="105"/>
        <source>Crosses on the sheet: %1</source>
        <translation>校准页上的十字：%1</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="95"/>
        <source>Output offset before: X %1 mm  Y %2 mm</source>
        <translation>校准前的输出偏移：X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="98"/>
        <source>Output offset after:  X %1 mm  Y %2 mm</source>
        <translation>校准后的输出偏移：X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="102"/>
        <source>Left after rounding to whole millimetres: X %1 mm  Y %2 mm (lines land that far right and down)</source>
        <translation>取整到毫米后剩余的误差：X %1 mm  Y %2 mm（文字会偏右、偏下这么多）</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="107"/>
        <source>The crosses agree to within X %1 mm  Y %2 mm</source>
        <translation>各十字的测量值相差不超过 X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="111"/>
        <source>Nothing written (--dry-run).</source>
        <translation>未写入任何内容（--dry-run）。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="119"/>
        <source>Written to %1. A velmora window that is open writes its own offsets back when it closes: close it before calibrating, or type the new offsets into it.</source>
        <translation>已写入 %1。打开着的 velmora 窗口关闭时会写回它自己的偏移：请在校准前关闭它，或把新的偏移填进窗口。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="132"/>
        <source>Measures where the printer puts the page, with one sheet.

  calibrate sheet   print the calibration sheet: three crosses, A top left, B top right and C bottom left, each with its place written beside it, printed with the layout&apos;s output offset
  calibrate set A=X,Y [B=X,Y] [C=X,Y]   where the crosses&apos; centres were measured, in millimetres from the sheet&apos;s left and top edges: sets the output offset that puts them in their places and writes it into the layout, nothing else of it</source>
        <translation>用一张纸测出打印机把页面印在哪里。

  calibrate sheet   打印校准页：三个十字，A 在左上、B 在右上、C 在左下，旁边写着各自的位置，按版面的输出偏移打印
  calibrate set A=X,Y [B=X,Y] [C=X,Y]   十字中心量得的位置，单位毫米，从纸张左边缘和上边缘量起：算出让十字落到原位的输出偏移，只把它写进版面，别的不动</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="146"/>
        <location filename="../PreviewCommand.cpp" line="63"/>
        <source>The layout (default: the layout velmora keeps).</source>
        <translation>版面（默认：velmora 保存的版面）。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="153"/>
        <source>sheet: print into this PDF file instead.</source>
        <translation>sheet：改为打印到此 PDF 文件。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="156"/>
        <source>set: say what would be set, write nothing.</source>
        <translation>set：只显示将要设置的值，不写入。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="169"/>
        <source>set: write even while velmora is open on the layout, which puts its own offsets back when it closes.</source>
        <translation>set：即使 velmora 正打开着这个版式也写入；它关闭时会写回它自己的偏移。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="182"/>
        <source>--dry-run is for set</source>
        <translation>--dry-run 用于 set</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="183"/>
        <source>--force is for set</source>
        <translation>--force 用于 set</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="186"/>
        <source>--pdf is for sheet</source>
        <translation>--pdf 用于 sheet</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="175"/>
        <source>calibrate takes sheet or set (see calibrate --help)</source>
        <translation>calibrate 后面要跟 sheet 或 set（见 calibrate --help）</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="50"/>
        <source>Draws the card as it will come out of the printer: the same print job on the queue&apos;s paper and printable area, at --dpi, into a PNG file, or a PDF file with a page for every selected record. The output offset makes up for where the printer puts the page, so the card shows each line at its X and Y from the sheet&apos;s edges; --as-sent draws the page as it is sent instead. The edge of what the printer can print is a grey dashed line; lines it would cut off are named.</source>
        <translation>画出卡片从打印机出来的样子：用同一打印作业、打印队列的纸张和可打印区域，按 --dpi 画到 PNG 文件，或画到 PDF 文件（每条选定记录一页）。输出偏移抵消打印机放置页面的偏差，因此卡片上每行都在距纸张边缘 X、Y 处；--as-sent 则按发送给打印机的页面来画。打印机能打印的边界画成灰色虚线；会被截掉的行会逐一列出。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="60"/>
        <source>The command.</source>
        <translation>命令。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="69"/>
        <source>The record to draw, by number from 1 (default: 1).</source>
        <translation>要画的记录，从 1 起编号（默认：1）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="72"/>
        <source>For a PDF file: the records to draw, such as 1-50,75 (default: all).</source>
        <translation>用于 PDF 文件：要画的记录，例如 1-50,75（默认：全部）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="76"/>
        <source>The CUPS queue whose paper to draw on (default: the default printer; A4 when there is none).</source>
        <translation>按哪个 CUPS 打印队列的纸张来画（默认：默认打印机；没有时用 A4）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="82"/>
        <source>A PNG or JPEG scan of the blank card.</source>
        <translation>空白卡片的 PNG 或 JPEG 扫描图。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="85"/>
        <source>The scan&apos;s resolution, for a file that does not say it.</source>
        <translation>扫描图的分辨率，用于文件里没有注明的情况。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="87"/>
        <location filename="../PreviewCommand.cpp" line="91"/>
        <source>dpi</source>
        <translation>dpi</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="89"/>
        <source>The preview&apos;s resolution (default: %1).</source>
        <translation>预览的分辨率（默认：%1）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="93"/>
        <source>Draw the page as it is sent to the printer.</source>
        <translation>按发送给打印机的页面来画。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="95"/>
        <source>The picture: a .png or .pdf file.</source>
        <translation>输出的图片：.png 或 .pdf 文件。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="98"/>
        <source>The field separator of a text file.</source>
        <translation>文本文件的字段分隔符。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="101"/>
        <source>The encoding of a text file.</source>
        <translation>文本文件的编码。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="104"/>
        <source>The sheet of an %1 file.</source>
        <translation>%1 文件的工作表。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="122"/>
        <source>preview needs -o and the picture&apos;s file, .png or .pdf</source>
        <translation>preview 需要 -o 和输出图片的文件名（.png 或 .pdf）</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="126"/>
        <source>The picture&apos;s file must end in .png or .pdf, not &quot;%1&quot;</source>
        <translation>输出图片的文件名必须以 .png 或 .pdf 结尾，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="139"/>
        <source>Give --record or --records, not both</source>
        <translation>请给出 --record 或 --records，不要同时给</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="143"/>
        <source>--record takes a record&apos;s number from 1, not &quot;%1&quot;</source>
        <translation>--record 需要从 1 起的记录编号，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="148"/>
        <source>A PNG file holds one card: give --record, or draw the records into a .pdf file</source>
        <translation>PNG 文件只能放一张卡片：请给出 --record，或把这些记录画到 .pdf 文件</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="160"/>
        <source>--dpi takes a whole number, not &quot;%1&quot;</source>
        <translation>--dpi 需要整数，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="166"/>
        <source>--background-dpi needs --background</source>
        <translation>--background-dpi 需要 --background</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="171"/>
        <source>--background-dpi takes a number, not &quot;%1&quot;</source>
        <translation>--background-dpi 需要数字，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="198"/>
        <source>Record %1 (data line %2)</source>
        <translation>第 %1 条记录（数据第 %2 行）</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="240"/>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="283"/>
        <source>The scan %1 does not say at what resolution it was scanned: give it with --background-dpi</source>
        <translation>扫描图 %1 没有注明扫描分辨率：请用 --background-dpi 给出</translation>
    </message>
    <message>
        <location filename="../QueuePaper.cpp" line="17"/>
        <source>No CUPS printer to ask for its paper: A4 with margins of 12 points (4.2 mm) stands in for it</source>
        <translation>没有可询问纸张的 CUPS 打印机：改用 A4 纸、页边距 12 点（4.2 毫米）</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="201"/>
        <location filename="../CalibrateCommand.cpp" line="48"/>
        <location filename="../PreviewCommand.cpp" line="288"/>
        <source>the layout file</source>
        <translation>版面文件</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="202"/>
        <location filename="../PreviewCommand.cpp" line="289"/>
        <source>the data file</source>
        <translation>数据文件</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="290"/>
        <source>the scan</source>
        <translation>扫描图</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="104"/>
        <source>Nothing written: %1 is %2, which the output would replace</source>
        <translation>未写入任何内容：%1 是%2，输出会把它覆盖</translation>
    </message>
    <message>
        <location filename="../SignalCleanup.cpp" line="75"/>
        <source>The file name %1 is too long</source>
        <translation>文件名 %1 太长</translation>
    </message>
    <message>
        <location filename="../TemporaryFolder.cpp" line="20"/>
        <source>Cannot make a temporary folder in %1: %2</source>
        <translation>无法在 %1 中建立临时文件夹：%2</translation>
    </message>
    <message>
        <source>Send the cards even when the queue is stopped or is not accepting jobs.</source>
        <translation>即使队列已停止或不接受作业，也照样发送卡片。</translation>
    </message>
    <message>
        <source>--queue-anyway is for printers, not --pdf</source>
        <translation>--queue-anyway 用于打印机，不用于 --pdf</translation>
    </message>
    <message>
        <source>Stopped by Ctrl+C</source>
        <translation>已按 Ctrl+C 停止</translation>
    </message>
    <message>
        <source>Nothing sent to "%1": %2. Give --queue-anyway to queue the cards all the same.</source>
        <translation>未向“%1”发送任何内容：%2。如仍要把卡片排入队列，请加 --queue-anyway。</translation>
    </message>
    <message>
        <source>The printer "%1": %2</source>
        <translation>打印机“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot make a pipe: %1</source>
        <translation>无法创建管道：%1</translation>
    </message>
    <message>
        <source> (%1 of them as sent: the server does not say whether they printed)</source>
        <translation>（其中 %1 页按已送出计：打印服务器未说明是否已打印）</translation>
    </message>
    <message numerus="yes">
        <source>Stopped by Ctrl+C: %1 of %n page(s) printed, the jobs still queued cancelled</source>
        <translation>
            <numerusform>已按 Ctrl+C 停止：共 %n 页，已打印 %1 页，仍在队列中的作业已取消</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <location filename="../../../merge/CardMerge.cpp" line="17"/>
        <source>line %1&apos;s X</source>
        <translation>第 %1 行的 X</translation>
    </message>
    <message>
        <location filename="../../../merge/CardMerge.cpp" line="19"/>
        <source>line %1&apos;s Y</source>
        <translation>第 %1 行的 Y</translation>
    </message>
    <message>
        <location filename="../../../merge/CardMerge.cpp" line="21"/>
        <source>line %1&apos;s text</source>
        <translation>第 %1 行的文字</translation>
    </message>
    <message>
        <location filename="../../../merge/CardMerge.cpp" line="26"/>
        <source>the X offset</source>
        <translation>X 偏移</translation>
    </message>
    <message>
        <location filename="../../../merge/CardMerge.cpp" line="28"/>
        <source>the Y offset</source>
        <translation>Y 偏移</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="62"/>
        <source>Record %1 (data line %2): %3</source>
        <translation>第 %1 条记录（数据第 %2 行）：%3</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="53"/>
        <source>Unmatched &apos;}&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“}”：“%2”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="52"/>
        <source>Unmatched &apos;{&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“{”：“%2”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="54"/>
        <source>Unmatched &apos;｛&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“｛”：“%2”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="55"/>
        <source>Unmatched &apos;｝&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“｝”：“%2”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="110"/>
        <source>A field without a name in %1: &quot;%2&quot;</source>
        <translation>%1中有没有名称的字段：“%2”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="114"/>
        <source>Unknown field {%1} in %2; the data&apos;s fields are: %3</source>
        <translation>%2中的字段 {%1} 不存在；数据的字段为：%3</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="163"/>
        <source>The field {%1} in %2 is not a date: &quot;%3&quot;</source>
        <translation>%2中的字段 {%1} 不是日期：“%3”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeFields.cpp" line="130"/>
        <source>The field {%1} in %2 holds the number %3, which has more than 15 digits: the spreadsheet keeps only 15, so its last digits are lost. Format the column as text in the spreadsheet and type the numbers again</source>
        <translation>%2中的字段 {%1} 是数字 %3，超过了 15 位：电子表格只保留 15 位有效数字，后面的数字已经丢失。请在电子表格中把这一列设为文本格式，再重新输入这些号码</translation>
    </message>
    <message>
        <location filename="../../../merge/RecordSelection.cpp" line="28"/>
        <source>Bad record selection &quot;%1&quot; at &quot;%2&quot;: give record numbers from 1 and ranges such as 1-50,75,100-</source>
        <translation>记录选择“%1”在“%2”处有误：应为从 1 起的记录号及范围，如 1-50,75,100-</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="75"/>
        <source>Crosses %1 and %2 are %3 mm apart on the paper, not %4 mm (%5 %): the printer or its driver is scaling the page (fit to page, or a wrong paper size), which no offset can make up for. Nothing was changed; print the sheet at actual size on the right paper.</source>
        <translation>十字 %1 和 %2 在纸上相距 %3 mm，而不是 %4 mm（%5 %）：打印机或其驱动在缩放页面（适合页面大小，或纸张尺寸不对），这是偏移无法弥补的。未作任何修改；请用正确的纸张按实际大小打印校准页。</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="102"/>
        <source>The printable area (%1 x %2 mm) is too small for the calibration sheet</source>
        <translation>可打印区域（%1 x %2 mm）太小，放不下校准页</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="116"/>
        <location filename="../../../sheet/Calibration.cpp" line="205"/>
        <source>There is no cross %1 on the calibration sheet: its crosses are A, B and C</source>
        <translation>校准页上没有十字 %1：只有 A、B、C 三个十字</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="166"/>
        <source>With the output offset X %1 mm  Y %2 mm cross %3 lies outside the printable area; set the offsets nearer 0 and print the sheet again</source>
        <translation>输出偏移为 X %1 mm  Y %2 mm 时，十字 %3 落在可打印区域之外；请把偏移改得接近 0 后重新打印校准页</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="199"/>
        <source>&apos;%1&apos; is not a cross&apos;s measurement: write the cross&apos;s letter, then X and Y in millimetres, as in A=21.5,19</source>
        <translation>“%1”不是十字的测量值：先写十字的字母，再写以毫米计的 X 和 Y，例如 A=21.5,19</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="217"/>
        <source>No cross was measured: give at least one, as in A=21.5,19</source>
        <translation>没有给出任何十字的测量值：至少给出一个，例如 A=21.5,19</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="229"/>
        <source>Cross %1 is measured twice</source>
        <translation>十字 %1 给了两次测量值</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="233"/>
        <source>Cross %1 cannot be at X %2 mm  Y %3 mm: the sheet is %4 x %5 mm</source>
        <translation>十字 %1 不可能在 X %2 mm  Y %3 mm：纸张只有 %4 x %5 mm</translation>
    </message>
    <message>
        <location filename="../../../sheet/Calibration.cpp" line="251"/>
        <source>Cross %1 was printed at X %2 mm  Y %3 mm and measured at X %4 mm  Y %5 mm, further off than a printer shifts a page: was another cross measured, or X and Y swapped?</source>
        <translation>十字 %1 打印在 X %2 mm  Y %3 mm，量得的却是 X %4 mm  Y %5 mm，偏差超出打印机可能的偏移：是不是量错了十字，或把 X 和 Y 写反了？</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardPreview.cpp" line="35"/>
        <source>Not enough memory for a preview of %1 x %2 pixels</source>
        <translation>内存不足，无法生成 %1 x %2 像素的预览</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="94"/>
        <location filename="../../../sheet/CardPreview.cpp" line="116"/>
        <source>Line %1 lies wholly outside the printable area and will not print: &quot;%2&quot;</source>
        <translation>第 %1 行完全在可打印区域之外，不会打印出来：“%2”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="100"/>
        <location filename="../../../sheet/CardPreview.cpp" line="127"/>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="100"/>
        <location filename="../../../sheet/CardPreview.cpp" line="128"/>
        <source>top</source>
        <translation>上</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="101"/>
        <location filename="../../../sheet/CardPreview.cpp" line="129"/>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="101"/>
        <location filename="../../../sheet/CardPreview.cpp" line="130"/>
        <source>bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="102"/>
        <location filename="../../../sheet/CardPreview.cpp" line="133"/>
        <source>Line %1 runs %2 mm past the printable area&apos;s %3 edge and is cut off there: &quot;%4&quot;</source>
        <translation>第 %1 行超出可打印区域%3边缘 %2 mm，超出部分会被截掉：“%4”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="110"/>
        <source>Line %1 has %2 (U+%3), which no installed face can draw (tried %4): &quot;%5&quot;</source>
        <translation>第 %1 行的“%2”（U+%3）没有任何已安装的字体能打印（试过 %4）：“%5”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="119"/>
        <source>Line %1 is %2 mm wide even at its least size of %3 points, and its box is %4 mm: &quot;%5&quot;</source>
        <translation>第 %1 行缩到最小的 %3 磅仍宽 %2 mm，而它的框只有 %4 mm：“%5”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="126"/>
        <source>Line %1 is %2 mm wide, longer than its box of %3 mm, and may not shrink: &quot;%4&quot;</source>
        <translation>第 %1 行宽 %2 mm，比它 %3 mm 的框长，且不允许缩小：“%4”</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="132"/>
        <source>Line %1&apos;s face %2 is not installed: %3 is drawn in its place</source>
        <translation>第 %1 行的字体 %2 未安装：改用 %3 打印</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="142"/>
        <source>Record %1 (data line %2): warning: %3</source>
        <translation>第 %1 条记录（数据第 %2 行）：警告：%3</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="150"/>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <location filename="../../../merge/MergeBatch.cpp" line="207"/>
        <source>Line %1&apos;s field {%2} is empty</source>
        <translation>第 %1 行的字段 {%2} 为空</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardPreview.cpp" line="149"/>
        <source>A preview&apos;s resolution must be between %1 and %2 dpi, not %3</source>
        <translation>预览的分辨率必须在 %1 到 %2 dpi 之间，而不是 %3</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardPreview.cpp" line="165"/>
        <source>The scan is too small to show at %1 dpi</source>
        <translation>扫描图太小，无法按 %1 dpi 显示</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardScan.cpp" line="87"/>
        <source>The scan %1 has a resolution of %2 dpi; a scan&apos;s must be between %3 and %4 dpi</source>
        <translation>扫描图 %1 的分辨率为 %2 dpi；扫描图的分辨率必须在 %3 到 %4 dpi 之间</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardScan.cpp" line="108"/>
        <source>Cannot open the scan %1: %2</source>
        <translation>无法打开扫描图 %1：%2</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardScan.cpp" line="112"/>
        <location filename="../../../sheet/CardScan.cpp" line="125"/>
        <source>Cannot read the scan %1: %2</source>
        <translation>无法读取扫描图 %1：%2</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardScan.cpp" line="116"/>
        <source>The scan %1 is neither a PNG nor a JPEG picture</source>
        <translation>扫描图 %1 既不是 PNG 也不是 JPEG 图片</translation>
    </message>
    <message>
        <location filename="../../../sheet/CardScan.cpp" line="135"/>
        <source>The scan %1 does not say at what resolution it was scanned: give its resolution in dpi</source>
        <translation>扫描图 %1 没有注明扫描分辨率：请给出它的分辨率（dpi）</translation>
    </message>
    <message>
        <location filename="../../../sheet/PaperSheet.cpp" line="58"/>
        <source>The printable area (%1 x %2 mm at %3, %4 mm) does not lie on the %5 x %6 mm sheet</source>
        <translation>可打印区域（%1 x %2 mm，位于 %3, %4 mm）不在 %5 x %6 mm 的纸张上</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="18"/>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="34"/>
        <source>%1 is not a text file but a ZIP archive (an .xlsx or .ods sheet, perhaps, under another name)</source>
        <translation>%1 不是文本文件，而是 ZIP 压缩包（也许是换了扩展名的 .xlsx 或 .ods 表格）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="39"/>
        <source>%1 is not a text file but an older Office document (an .xls sheet, perhaps, under another name)</source>
        <translation>%1 不是文本文件，而是旧版 Office 文档（也许是换了扩展名的 .xls 表格）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="50"/>
        <source>%1 is not a text file: it holds binary data</source>
        <translation>%1 不是文本文件：其中有二进制数据</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="72"/>
        <source>A quote or a line break cannot be the delimiter</source>
        <translation>引号和换行符不能用作字段分隔符</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="107"/>
        <source>Unknown text encoding &quot;%1&quot;</source>
        <translation>未知的文本编码“%1”</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="118"/>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="191"/>
        <source>%1 is empty; its first line must name the fields</source>
        <translation>%1 是空的；它的第一行必须写出字段名</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="194"/>
        <source>the first line is blank; it must name the fields</source>
        <translation>第一行是空行；它必须写出字段名</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="202"/>
        <source>the header has more than %1 fields</source>
        <translation>表头超过 %1 个字段</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="213"/>
        <source>field %1 of the header has no name</source>
        <translation>表头的第 %1 个字段没有名称</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="218"/>
        <source>the header names &quot;%1&quot; twice (fields %2 and %3)</source>
        <translation>表头中“%1”出现了两次（第 %2 和第 %3 个字段）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="276"/>
        <source>more than %1</source>
        <translation>超过 %1</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="280"/>
        <source>1 field</source>
        <translation>1 个字段</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="281"/>
        <source>%1 fields</source>
        <translation>%1 个字段</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="284"/>
        <source>%1 values, but the header names only %2</source>
        <extracomment>%1 a count (&quot;more than 1000&quot; too), %2 &quot;1 field&quot; or &quot;%1 fields&quot;</extracomment>
        <translation>有 %1 个值，但表头只有 %2</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="329"/>
        <source>unterminated quoted field (the quote that opens it here is never closed)</source>
        <translation>引号括起的字段没有结束（在这一行开始的引号一直没有闭合）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="362"/>
        <source>text after the closing quote of a field (a quote inside a quoted field is written twice)</source>
        <translation>字段的结束引号后面还有文字（引号括起的字段中的引号要写两次）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="377"/>
        <source>%1 is longer than %2 characters (the limit for one value)</source>
        <extracomment>%1 names the value: &quot;the value of ...&quot;, &quot;value %1&quot; or &quot;field %1 of the header&quot;</extracomment>
        <translation>%1超过 %2 个字符（单个值的上限）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="383"/>
        <source>the record is longer than %1 characters (the limit for one record)</source>
        <translation>这条记录超过 %1 个字符（单条记录的上限）</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="392"/>
        <source>field %1 of the header</source>
        <translation>表头的第 %1 个字段</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="394"/>
        <source>the value of &quot;%1&quot;</source>
        <translation>“%1”的值</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="395"/>
        <source>value %1</source>
        <translation>第 %1 个值</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="401"/>
        <source>%1, line %2: %3</source>
        <extracomment>%1 the file, %2 the line&apos;s number, %3 what is wrong there</extracomment>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="410"/>
        <source>not valid UTF-8 text, though the file&apos;s first %1 KiB are; give the file&apos;s encoding to read it</source>
        <translation>不是有效的 UTF-8 文本，虽然文件的前 %1 KiB 是；请指定文件的编码后再读取</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="416"/>
        <source>neither UTF-8 nor %1 text</source>
        <translation>既不是 UTF-8 文本，也不是 %1 文本</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="417"/>
        <source>not valid %1 text</source>
        <translation>不是有效的 %1 文本</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="419"/>
        <source>the file ends inside a %1 character</source>
        <translation>文件在一个 %1 字符的中间结束</translation>
    </message>
    <message>
        <location filename="../../../records/CsvSource.cpp" line="423"/>
        <source>binary data (a NUL character), not text</source>
        <translation>是二进制数据（有 NUL 字符），不是文本</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="20"/>
        <source>an ODS spreadsheet</source>
        <extracomment>Follows &quot;not&quot;, as in &quot;%1: not %2 (the file is not a zip archive)&quot;</extracomment>
        <translation>ODS 电子表格</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="151"/>
        <source>%1: not %2 (the file says it is %3)</source>
        <translation>%1：不是 %2（文件自称是 %3）</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="157"/>
        <source>%1: not %2 (the archive holds no content.xml%3)</source>
        <translation>%1：不是 %2（压缩包里没有 content.xml%3）</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="159"/>
        <source>; it looks like an XLSX workbook</source>
        <translation>；看起来是 XLSX 工作簿</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="193"/>
        <source>%1: the spreadsheet has no sheet</source>
        <translation>%1：电子表格里没有工作表</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="196"/>
        <location filename="../../../records/XlsxSource.cpp" line="246"/>
        <source>%1: no sheet named &quot;%2&quot; (the sheets are: %3)</source>
        <translation>%1：没有名为“%2”的工作表（现有的工作表：%3）</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="277"/>
        <location filename="../../../records/XlsxSource.cpp" line="625"/>
        <source>&quot;%1&quot; is not a number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="287"/>
        <location filename="../../../records/XlsxSource.cpp" line="594"/>
        <source>&quot;%1&quot; is not a date</source>
        <translation>“%1”不是日期</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="297"/>
        <source>&quot;%1&quot; is not a time</source>
        <translation>“%1”不是时间</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="370"/>
        <location filename="../../../records/XmlEntryReader.cpp" line="110"/>
        <source>a value longer than %1 characters</source>
        <translation>有一个值超过 %1 个字符</translation>
    </message>
    <message>
        <location filename="../../../records/RecordSource.cpp" line="17"/>
        <source>%1: not a kind of data file this program reads (it reads %2 files)</source>
        <translation>%1：本程序不能读取这种数据文件（能读取的是 %2 文件）</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="49"/>
        <source>%1: this system has no Qt SQL driver %2 installed</source>
        <translation>%1：本系统没有安装 Qt SQL 驱动程序 %2</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="60"/>
        <source>%1: cannot open the database: %2</source>
        <translation>%1：无法打开数据库：%2</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="63"/>
        <source>%1: cannot connect to the server %2: %3</source>
        <translation>%1：无法连接服务器 %2：%3</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="82"/>
        <source>%1: the database has no tables</source>
        <translation>%1：数据库里没有表</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="84"/>
        <source>%1: the database has several tables (%2); choose one or give a query</source>
        <translation>%1：数据库里有多个表（%2）；请选择一个表或给出查询语句</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="90"/>
        <source>%1: the database has no table %2 (its tables are %3)</source>
        <translation>%1：数据库里没有表 %2（有的表是 %3）</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="171"/>
        <source>%1: the query failed: %2</source>
        <translation>%1：查询失败：%2</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="189"/>
        <source>%1, row %2: %3</source>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="209"/>
        <source>%1: cannot open the file: %2</source>
        <translation>%1：无法打开文件：%2</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="213"/>
        <source>%1: not an SQLite database</source>
        <translation>%1：不是 SQLite 数据库</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="230"/>
        <source>%1: not a database address this program reads (postgresql://user@host:port/database)</source>
        <translation>%1：本程序不能读取这种数据库地址（应为 postgresql://用户@主机:端口/数据库）</translation>
    </message>
    <message>
        <location filename="../../../records/SqlSource.cpp" line="236"/>
        <source>%1: a password does not belong in the address; put it in the file PGPASSFILE names, or in ~/.pgpass, where the database client reads it</source>
        <translation>%1：地址里不能写密码；请把密码写在 PGPASSFILE 指定的文件或 ~/.pgpass 里，数据库客户端会从那里读取</translation>
    </message>
    <message>
        <location filename="../../../records/DataFormats.cpp" line="37"/>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <location filename="../../../records/DataFormats.cpp" line="93"/>
        <source>%1 or %2</source>
        <translation>%1 或 %2</translation>
    </message>
    <message>
        <location filename="../../../records/DataFormats.cpp" line="98"/>
        <source>%1 and %2</source>
        <translation>%1 和 %2</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="19"/>
        <source>%1, sheet %2</source>
        <extracomment>%1 the file, %2 the sheet&apos;s name; a message follows</extracomment>
        <translation>%1，工作表 %2</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="25"/>
        <source>%1, cell %2</source>
        <extracomment>%1 the file and sheet, %2 a cell such as B7; a message follows</extracomment>
        <translation>%1，单元格 %2</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="99"/>
        <source>%1: the cell comes after a cell to its right</source>
        <translation>%1：该单元格排在它右边的单元格之后</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="103"/>
        <source>%1: more than %2 columns</source>
        <translation>%1：超过 %2 列</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="109"/>
        <source>%1: the row holds more than %2 characters</source>
        <translation>%1：这一行超过 %2 个字符</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="122"/>
        <source>%1: the sheet is empty (its first row should name the fields)</source>
        <translation>%1：工作表是空的（它的第一行应写出字段名）</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="132"/>
        <source>%1: the header has an empty field name</source>
        <translation>%1：表头中有空的字段名</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="137"/>
        <source>%1: the header names the field &quot;%2&quot; twice (also in cell %3)</source>
        <translation>%1：表头中字段“%2”出现了两次（单元格 %3 中也有）</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="161"/>
        <source>%1: a value beyond the header&apos;s %2 fields</source>
        <translation>%1：值超出了表头的 %2 个字段</translation>
    </message>
    <message>
        <location filename="../../../records/SheetSource.cpp" line="165"/>
        <source>%1: more than %2 rows</source>
        <translation>%1：超过 %2 行</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="24"/>
        <source>an XLSX workbook</source>
        <extracomment>Follows &quot;not&quot;, as in &quot;%1: not %2 (the file is not a zip archive)&quot;</extracomment>
        <translation>XLSX 工作簿</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="105"/>
        <source>%1 has more relationships than a workbook needs</source>
        <translation>%1 中的关系比工作簿所需的多</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="219"/>
        <source>%1 lists more sheets than a workbook can hold</source>
        <translation>%1 列出的工作表超过了工作簿能容纳的数目</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="236"/>
        <source>%1: the workbook has no sheet</source>
        <translation>%1：工作簿里没有工作表</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="267"/>
        <source>%1 has more number formats than a workbook can hold</source>
        <translation>%1 中的数字格式超过了工作簿能容纳的数目</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="236"/>
        <source>%1 has a number format of more than %2 characters</source>
        <translation>%1 中有一个数字格式超过了 %2 个字符</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="274"/>
        <source>%1 has more cell styles than a workbook can hold</source>
        <translation>%1 中的单元格样式超过了工作簿能容纳的数目</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="322"/>
        <source>%1 holds more than %2 strings, more than this program reads</source>
        <translation>%1 中有超过 %2 个字符串，超出了本程序能读取的数目</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="328"/>
        <source>%1 holds more than %2 characters of text, more than this program reads</source>
        <translation>%1 中的文字超过 %2 个字符，超出了本程序能读取的数目</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="393"/>
        <source>%1: not %2 (the archive holds no workbook%3)</source>
        <translation>%1：不是 %2（压缩包里没有工作簿%3）</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="396"/>
        <source>; it looks like an OpenDocument file</source>
        <translation>；看起来是 OpenDocument 文件</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="413"/>
        <source>%1: the workbook is damaged (the sheet&apos;s part is missing)</source>
        <translation>%1：工作簿已损坏（缺少该工作表的部件）</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="417"/>
        <source>%1: not a worksheet (a chart or dialog sheet has no cells)</source>
        <translation>%1：不是工作表（图表工作表或对话框工作表没有单元格）</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="501"/>
        <source>&quot;%1&quot; is not a row number</source>
        <translation>“%1”不是行号</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="504"/>
        <source>row %1 comes after row %2</source>
        <translation>第 %1 行排在第 %2 行之后</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="530"/>
        <source>the cell reference &quot;%1&quot; names no column</source>
        <translation>单元格引用“%1”没有指明列</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="533"/>
        <source>the cell comes after a cell to its right</source>
        <translation>该单元格排在它右边的单元格之后</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="535"/>
        <source>more than %1 columns</source>
        <translation>超过 %1 列</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="566"/>
        <source>shared string &quot;%1&quot; is not in the table (it holds %2)</source>
        <translation>共享字符串“%1”不在字符串表中（表中共有 %2 个）</translation>
    </message>
    <message>
        <location filename="../../../records/XlsxSource.cpp" line="586"/>
        <source>&quot;%1&quot; is not a boolean</source>
        <translation>“%1”不是逻辑值</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="26"/>
        <source>%1: %2</source>
        <extracomment>%1 the place (the file, its sheet, its cell), %2 what is wrong there</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="34"/>
        <source>%1 has a document type declaration, which is refused (its entities could expand without bound)</source>
        <translation>%1 含有文档类型声明，不予读取（其中的实体可能无限展开）</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="42"/>
        <source>%1 nests its elements more than %2 levels deep, which no spreadsheet needs (each level takes memory)</source>
        <translation>%1 的元素嵌套超过 %2 层，任何电子表格都用不到这么深（每一层都要占用内存）</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="47"/>
        <source>%1 is not well-formed XML (line %2, column %3: %4)</source>
        <translation>%1 不是格式正确的 XML（第 %2 行第 %3 列：%4）</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="59"/>
        <source>%1 is empty</source>
        <translation>%1 是空的</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="61"/>
        <source>%1 ends in the middle of its XML</source>
        <translation>%1 的 XML 没有写完就结束了</translation>
    </message>
    <message>
        <location filename="../../../records/XmlEntryReader.cpp" line="68"/>
        <source>%1 has more than %2 MiB of XML in one piece (a value too long for a cell?)</source>
        <translation>%1 中有一段连续的 XML 超过 %2 MiB（单元格里的值太长？）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="15"/>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="16"/>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="48"/>
        <source>%1: the zip archive is cut short or damaged (its directory at the end is missing)</source>
        <translation>%1：zip 压缩包不完整或已损坏（缺少末尾的目录）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="54"/>
        <source>%1: not %2 (the file is not a zip archive)</source>
        <translation>%1：不是 %2（该文件不是 zip 压缩包）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="59"/>
        <source>%1: the zip archive is damaged (%2)</source>
        <translation>%1：zip 压缩包已损坏（%2）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="62"/>
        <source>%1: a zip archive split over several files cannot be read</source>
        <translation>%1：分卷保存在多个文件里的 zip 压缩包无法读取</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="66"/>
        <source>%1: cannot open the zip archive (%2)</source>
        <translation>%1：无法打开 zip 压缩包（%2）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="87"/>
        <source>%1: cannot open the file (%2)</source>
        <translation>%1：无法打开文件（%2）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="91"/>
        <location filename="../../../records/ZipArchive.cpp" line="106"/>
        <source>%1: the file is empty</source>
        <translation>%1：文件是空的</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="143"/>
        <source>%1: the archive has no %2</source>
        <translation>%1：压缩包里没有 %2</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="147"/>
        <location filename="../../../records/ZipArchive.cpp" line="165"/>
        <source>%1: cannot read the entry %2 (%3)</source>
        <translation>%1：无法读取条目 %2（%3）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="150"/>
        <source>%1: %2 is encrypted; save the file without a password</source>
        <translation>%1：%2 已加密；请不设密码重新保存文件</translation>
    </message>
    <message>
        <location filename="../../../records/OdsSource.cpp" line="190"/>
        <location filename="../../../records/ZipArchive.cpp" line="237"/>
        <source>%1: the file is protected by a password; open it in the program that made it and save it without one</source>
        <translation>%1：文件受密码保护；请在创建它的程序中打开，不设密码另存一份</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="341"/>
        <source>its directory cannot be read consistently</source>
        <translation>其目录无法一致地读出</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="358"/>
        <source>%1 has no local header where the directory says</source>
        <translation>目录所指的位置没有 %1 的本地文件头</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="363"/>
        <source>the packed data of %1 runs into the archive&apos;s directory</source>
        <translation>%1 的压缩数据延伸到了压缩包的目录中</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="375"/>
        <source>%1: %2 and %3 share their packed data (a zip bomb?)</source>
        <translation>%1：%2 与 %3 共用同一段压缩数据（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="155"/>
        <source>%1: %2 unpacks to more than %3 (a zip bomb?)</source>
        <translation>%1：%2 解压后超过 %3（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="161"/>
        <source>%1: %2 is packed with a method this program cannot unpack</source>
        <translation>%1：%2 所用的压缩方法本程序无法解压</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="187"/>
        <source>%1: %2 %3</source>
        <extracomment>%1 the file, %2 the entry in it, %3 what is wrong with the entry (&quot;is damaged (...)&quot;)</extracomment>
        <translation>%1：%2 %3</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="197"/>
        <source>is damaged (%1)</source>
        <translation>已损坏（%1）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="206"/>
        <source>unpacks to more than %1 (a zip bomb?)</source>
        <translation>解压后超过 %1（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../../../records/ZipArchive.cpp" line="210"/>
        <source>unpacks to more than %1 times its packed size (a zip bomb?)</source>
        <translation>解压后超过压缩大小的 %1 倍（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../../../merge/RecordSpool.cpp" line="135"/>
        <source>Cannot keep the checked records in the temporary folder %1: %2</source>
        <translation>无法把已检查的记录保存在临时文件夹 %1 中：%2</translation>
    </message>
    <message>
        <location filename="../../../merge/RecordSpool.cpp" line="64"/>
        <source>The checked records kept in the temporary folder %1 cannot be read back</source>
        <translation>保存在临时文件夹 %1 中的已检查记录无法读回</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>the printer is offline</source>
        <translation>打印机脱机</translation>
    </message>
    <message>
        <source>switch it on and check its cable or network</source>
        <translation>请打开打印机并检查电缆或网络</translation>
    </message>
    <message>
        <source>the printer is switched off</source>
        <translation>打印机已关机</translation>
    </message>
    <message>
        <source>switch it on</source>
        <translation>请打开打印机</translation>
    </message>
    <message>
        <source>the printer does not answer</source>
        <translation>打印机没有响应</translation>
    </message>
    <message>
        <source>check that it is on and connected</source>
        <translation>请检查打印机是否已打开并已连接</translation>
    </message>
    <message>
        <source>connecting to the printer</source>
        <translation>正在连接打印机</translation>
    </message>
    <message>
        <source>wait, or check that it is on and connected</source>
        <translation>请稍候，或检查打印机是否已打开并已连接</translation>
    </message>
    <message>
        <source>out of paper</source>
        <translation>缺纸</translation>
    </message>
    <message>
        <source>load paper</source>
        <translation>请装纸</translation>
    </message>
    <message>
        <source>the printer waits for paper</source>
        <translation>打印机在等待装纸</translation>
    </message>
    <message>
        <source>paper is low</source>
        <translation>纸张不多</translation>
    </message>
    <message>
        <source>load more paper soon</source>
        <translation>请尽快补充纸张</translation>
    </message>
    <message>
        <source>paper jam</source>
        <translation>卡纸</translation>
    </message>
    <message>
        <source>clear the jammed paper</source>
        <translation>请取出卡住的纸</translation>
    </message>
    <message>
        <source>toner is low</source>
        <translation>墨粉不足</translation>
    </message>
    <message>
        <source>have a new toner cartridge ready</source>
        <translation>请备好新的墨粉盒</translation>
    </message>
    <message>
        <source>out of toner</source>
        <translation>墨粉已用完</translation>
    </message>
    <message>
        <source>replace the toner cartridge</source>
        <translation>请更换墨粉盒</translation>
    </message>
    <message>
        <source>ink or toner is low</source>
        <translation>墨水或墨粉不足</translation>
    </message>
    <message>
        <source>have a new cartridge ready</source>
        <translation>请备好新的墨盒</translation>
    </message>
    <message>
        <source>out of ink or toner</source>
        <translation>墨水或墨粉已用完</translation>
    </message>
    <message>
        <source>replace the cartridge</source>
        <translation>请更换墨盒</translation>
    </message>
    <message>
        <source>a door of the printer is open</source>
        <translation>打印机的门开着</translation>
    </message>
    <message>
        <source>close it</source>
        <translation>请关上</translation>
    </message>
    <message>
        <source>a cover of the printer is open</source>
        <translation>打印机的盖子开着</translation>
    </message>
    <message>
        <source>a paper tray is missing</source>
        <translation>缺少纸盒</translation>
    </message>
    <message>
        <source>put the tray back</source>
        <translation>请装回纸盒</translation>
    </message>
    <message>
        <source>the output tray is full</source>
        <translation>出纸盘已满</translation>
    </message>
    <message>
        <source>take the printed sheets out</source>
        <translation>请取走打印好的纸</translation>
    </message>
    <message>
        <source>the printer is paused</source>
        <translation>打印机已暂停</translation>
    </message>
    <message>
        <source>resume it (cupsenable)</source>
        <translation>请恢复打印（cupsenable）</translation>
    </message>
    <message>
        <source>the print server's disk is full</source>
        <translation>打印服务器的磁盘已满</translation>
    </message>
    <message>
        <source>make room on it, or wait for the queue to empty</source>
        <translation>请腾出空间，或等队列中的作业打印完</translation>
    </message>
    <message>
        <source>the print server lacks a filter for this printer</source>
        <translation>打印服务器缺少此打印机的过滤程序</translation>
    </message>
    <message>
        <source>install the printer's driver again</source>
        <translation>请重新安装打印机驱动</translation>
    </message>
    <message>
        <source>the printer reports a problem</source>
        <translation>打印机报告了问题</translation>
    </message>
    <message>
        <source>look at the printer's panel</source>
        <translation>请查看打印机的面板</translation>
    </message>
    <message>
        <source>the printer is stopped%1: enable it once it is ready (cupsenable %2)</source>
        <translation>打印机已停止%1：准备好后请重新启用（cupsenable %2）</translation>
    </message>
    <message>
        <source>the queue is not accepting jobs%1: let it take them again (cupsaccept %2)</source>
        <translation>队列不接受作业%1：请让它重新接受作业（cupsaccept %2）</translation>
    </message>
</context>
</TS>
