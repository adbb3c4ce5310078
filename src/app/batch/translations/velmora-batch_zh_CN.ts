<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Batch</name>
    <message>
        <location filename="../CardsRequest.cpp" line="45"/>
        <source>The tray or feed of the queue to take the paper from, by its name, such as Tray2 or ManualFeed (default: the queue&apos;s own).</source>
        <translation>打印机取纸的纸盒或进纸方式，按其名称，如 Tray2 或 ManualFeed（默认：打印机自己的设置）。</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="280"/>
        <source>Nothing printed: the printer &quot;%1&quot; names no paper sources to choose from with --media-source</source>
        <translation>未打印任何内容：打印机“%1”没有可用 --media-source 选择的纸张来源</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="286"/>
        <source>Nothing printed: the printer &quot;%1&quot; has no paper source &quot;%2&quot;; it has %3</source>
        <translation>未打印任何内容：打印机“%1”没有纸张来源“%2”；它有 %3</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="285"/>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="394"/>
        <source>--media-source is for printers, not --pdf</source>
        <translation>--media-source 用于打印机，不用于 --pdf</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="29"/>
        <source>print or check</source>
        <translation>print 或 check</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="32"/>
        <source>The layout to print (default: the layout velmora keeps, %1).</source>
        <translation>要打印的版面（默认：velmora 保存的版面，%1）。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="167"/>
        <location filename="../CardsRequest.cpp" line="41"/>
        <location filename="../CommandLine.cpp" line="41"/>
        <location filename="../CommandLine.cpp" line="46"/>
        <location filename="../PreviewCommand.cpp" line="351"/>
        <location filename="../PreviewCommand.cpp" line="364"/>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="46"/>
        <source>The records: a %1 file.</source>
        <translation>记录：%1 文件。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="36"/>
        <source>The records to print, by number from 1, such as 1-50,75,100- (default: all).</source>
        <translation>要打印的记录，从 1 起编号，如 1-50,75,100-（默认：全部）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="51"/>
        <source>list</source>
        <translation>列表</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="37"/>
        <source>Pages of each card, one after the other (default: 1).</source>
        <translation>每张卡片连续打印的页数（默认：1）。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="38"/>
        <location filename="../CardsRequest.cpp" line="57"/>
        <location filename="../CardsRequest.cpp" line="59"/>
        <location filename="../PreviewCommand.cpp" line="343"/>
        <location filename="../SheetRequest.cpp" line="33"/>
        <source>n</source>
        <translation>数量</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="164"/>
        <location filename="../CardsRequest.cpp" line="39"/>
        <source>The CUPS queue (default: the default printer).</source>
        <translation>CUPS 打印队列（默认：默认打印机）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="56"/>
        <source>queue</source>
        <translation>队列</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="40"/>
        <source>Print into this PDF file instead of on a printer.</source>
        <translation>打印到此 PDF 文件，而不是打印机。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="43"/>
        <source>One print job for each card, for printers fed by hand.</source>
        <translation>每张卡片一个打印作业，用于手动送纸的打印机。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="51"/>
        <source>Treat warnings (an empty field, a face not installed) as errors: print nothing, and end with 1.</source>
        <translation>把警告（空字段、未安装的字体）当作错误：什么也不打印，并以 1 结束。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="54"/>
        <source>The first card&apos;s number, {%1} on the card (default: the layout&apos;s serialstart, else 1).</source>
        <translation>第一张卡片的编号，即卡片上的 {%1}（默认：版式的 serialstart，否则为 1）。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="59"/>
        <source>Without --data: print this many cards, numbered from the first number.</source>
        <translation>不带 --data 时：打印这么多张卡片，从第一个编号起依次编号。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="61"/>
        <source>The field separator of a text file (default: by its name&apos;s ending).</source>
        <translation>文本文件的字段分隔符（默认：按文件扩展名）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="61"/>
        <source>char</source>
        <translation>字符</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="62"/>
        <source>The encoding of a text file (default: by its byte-order mark, else UTF-8, else GB18030).</source>
        <translation>文本文件的编码（默认：按字节顺序标记，否则 UTF-8，再否则 GB18030）。</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="47"/>
        <location filename="../CommandLine.cpp" line="66"/>
        <location filename="../CommandLine.cpp" line="71"/>
        <location filename="../CommandLine.cpp" line="92"/>
        <location filename="../SheetRequest.cpp" line="28"/>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="44"/>
        <source>No command given: print or check (see --help)</source>
        <translation>未给出命令：print 或 check（见 --help）</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="36"/>
        <source>Unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <location filename="../BatchProgram.cpp" line="51"/>
        <source>Unknown command &quot;%1&quot;: print or check</source>
        <translation>未知命令“%1”：应为 print 或 check</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="90"/>
        <source>--records needs --data</source>
        <translation>--records 需要 --data</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="94"/>
        <source>--count is for a run without --data</source>
        <translation>--count 只用于不带 --data 的打印</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="98"/>
        <source>--count takes a number from 1, not &quot;%1&quot;</source>
        <translation>--count 应为从 1 起的数，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="106"/>
        <source>--serial-start takes a whole number from 0, not &quot;%1&quot;</source>
        <translation>--serial-start 应为从 0 起的整数，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="112"/>
        <source>--copies takes a number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--copies 应为 1 到 %1 的数，而不是“%2”</translation>
    </message>
    <message>
        <location filename="../CheckCommand.cpp" line="63"/>
        <source>check needs --data</source>
        <translation>check 需要 --data</translation>
    </message>
    <message>
        <location filename="../CheckCommand.cpp" line="67"/>
        <source>check prints nothing: --%1 is for print</source>
        <translation>check 不打印：--%1 用于 print</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="46"/>
        <location filename="../CheckCommand.cpp" line="71"/>
        <location filename="../PrintCommand.cpp" line="388"/>
        <source>Give --printer or --pdf, not both</source>
        <translation>--printer 与 --pdf 只能给出一个</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="390"/>
        <source>--job-per-card is for printers; a PDF file holds every card</source>
        <translation>--job-per-card 用于打印机；PDF 文件包含全部卡片</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="126"/>
        <source>--delimiter takes one character, not &quot;%1&quot;</source>
        <translation>--delimiter 应为一个字符，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="91"/>
        <source>The table of a database (default: its only table).</source>
        <translation>数据库中的表（默认：唯一的表）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="93"/>
        <source>A query whose rows are the records, instead of a table.</source>
        <translation>以查询结果的各行作为记录，代替表。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="94"/>
        <source>sql</source>
        <translation>查询语句</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="142"/>
        <source>Give --table or --query, not both</source>
        <translation>请给出 --table 或 --query，不要同时给出</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="152"/>
        <source>--%1 needs --data</source>
        <translation>--%1 需要 --data</translation>
    </message>
    <message numerus="yes">
        <location filename="../PrintCommand.cpp" line="114"/>
        <location filename="../PrintCommand.cpp" line="138"/>
        <source>Nothing printed: %n warning(s), and --strict</source>
        <translation>
            <numerusform>未打印任何内容：有 %n 条警告，且给了 --strict</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="121"/>
        <location filename="../PrintCommand.cpp" line="135"/>
        <location filename="../PrintCommand.cpp" line="238"/>
        <source>Nothing printed: %1</source>
        <translation>未打印任何内容：%1</translation>
    </message>
    <message numerus="yes">
        <location filename="../CheckCommand.cpp" line="94"/>
        <source>%n record(s) checked, %1 bad, warnings: %2</source>
        <translation>
            <numerusform>已检查 %n 条记录，%1 条有误，警告 %2 条</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="114"/>
        <source>Cannot read the layout file %1</source>
        <translation>无法读取版面文件 %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../PreviewCommand.cpp" line="155"/>
        <source>Record %1 is selected, but the data has %n record(s)</source>
        <translation>
            <numerusform>选定了第 %1 条记录，但数据只有 %n 条记录</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="18"/>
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
        <location filename="../PreviewCommand.cpp" line="160"/>
        <source>The data has no records</source>
        <translation>数据中没有记录</translation>
    </message>
    <message numerus="yes">
        <location filename="../CheckCommand.cpp" line="99"/>
        <source>%n record(s) checked, %1 bad</source>
        <translation>
            <numerusform>已检查 %n 条记录，%1 条有误</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="117"/>
        <source>Cannot follow the print jobs: %1</source>
        <translation>无法跟踪打印作业：%1</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="96"/>
        <source>Job %1-%2: %3</source>
        <translation>作业 %1-%2：%3</translation>
    </message>
    <message>
        <location filename="../OutputFile.cpp" line="17"/>
        <source>Unable to write to %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <location filename="../OutputFile.cpp" line="142"/>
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
        <location filename="../CalibrateCommand.cpp" line="78"/>
        <source>The calibration sheet, printed with the output offset X %1 mm  Y %2 mm: %3</source>
        <translation>校准页已打印，输出偏移为 X %1 mm  Y %2 mm：%3</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="81"/>
        <source>Measure from the sheet&apos;s left edge (X) and top edge (Y) to the centre of each cross, in millimetres, then: velmora-batch calibrate set A=X,Y B=X,Y C=X,Y</source>
        <translation>请用直尺量出每个十字中心到纸张左边缘（X）和上边缘（Y）的距离，单位毫米，然后运行：velmora-batch calibrate set A=X,Y B=X,Y C=X,Y</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="99"/>
        <source>velmora is open on %1 and would write its own offsets over the new ones when it closes: close it first (or give --force to write them all the same)</source>
        <translation>velmora 正打开着 %1，它关闭时会用它自己的偏移盖掉新的偏移：请先关闭它（或者加上 --force 仍然写入）</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="113"/>
        <source>Crosses on the sheet: %1</source>
        <translation>校准页上的十字：%1</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="114"/>
        <source>Output offset before: X %1 mm  Y %2 mm</source>
        <translation>校准前的输出偏移：X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="117"/>
        <source>Output offset after:  X %1 mm  Y %2 mm</source>
        <translation>校准后的输出偏移：X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="121"/>
        <source>Left after rounding to whole millimetres: X %1 mm  Y %2 mm (lines land that far right and down)</source>
        <translation>取整到毫米后剩余的误差：X %1 mm  Y %2 mm（文字会偏右、偏下这么多）</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="126"/>
        <source>The crosses agree to within X %1 mm  Y %2 mm</source>
        <translation>各十字的测量值相差不超过 X %1 mm  Y %2 mm</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="130"/>
        <source>Nothing written (--dry-run).</source>
        <translation>未写入任何内容（--dry-run）。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="138"/>
        <source>Written to %1. A velmora window that is open writes its own offsets back when it closes: close it before calibrating, or type the new offsets into it.</source>
        <translation>已写入 %1。打开着的 velmora 窗口关闭时会写回它自己的偏移：请在校准前关闭它，或把新的偏移填进窗口。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="149"/>
        <source>Measures where the printer puts the page, with one sheet.

  calibrate sheet   print the calibration sheet: three crosses, A top left, B top right and C bottom left, each with its place written beside it, printed with the layout&apos;s output offset
  calibrate set A=X,Y [B=X,Y] [C=X,Y]   where the crosses&apos; centres were measured, in millimetres from the sheet&apos;s left and top edges: sets the output offset that puts them in their places and writes it into the layout, nothing else of it</source>
        <translation>用一张纸测出打印机把页面印在哪里。

  calibrate sheet   打印校准页：三个十字，A 在左上、B 在右上、C 在左下，旁边写着各自的位置，按版面的输出偏移打印
  calibrate set A=X,Y [B=X,Y] [C=X,Y]   十字中心量得的位置，单位毫米，从纸张左边缘和上边缘量起：算出让十字落到原位的输出偏移，只把它写进版面，别的不动</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="161"/>
        <location filename="../PreviewCommand.cpp" line="338"/>
        <source>The layout (default: the layout velmora keeps).</source>
        <translation>版面（默认：velmora 保存的版面）。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="166"/>
        <source>sheet: print into this PDF file instead.</source>
        <translation>sheet：改为打印到此 PDF 文件。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="169"/>
        <source>set: say what would be set, write nothing.</source>
        <translation>set：只显示将要设置的值，不写入。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="171"/>
        <source>set: write even while velmora is open on the layout, which puts its own offsets back when it closes.</source>
        <translation>set：即使 velmora 正打开着这个版式也写入；它关闭时会写回它自己的偏移。</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="183"/>
        <source>--dry-run is for set</source>
        <translation>--dry-run 用于 set</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="185"/>
        <source>--force is for set</source>
        <translation>--force 用于 set</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="190"/>
        <source>--pdf is for sheet</source>
        <translation>--pdf 用于 sheet</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="194"/>
        <source>calibrate takes sheet or set (see calibrate --help)</source>
        <translation>calibrate 后面要跟 sheet 或 set（见 calibrate --help）</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="327"/>
        <source>Draws the card as it will come out of the printer: the same print job on the queue&apos;s paper and printable area, at --dpi, into a PNG file, or a PDF file with a page for every selected record. The output offset makes up for where the printer puts the page, so the card shows each line at its X and Y from the sheet&apos;s edges; --as-sent draws the page as it is sent instead. The edge of what the printer can print is a grey dashed line; lines it would cut off are named.</source>
        <translation>画出卡片从打印机出来的样子：用同一打印作业、打印队列的纸张和可打印区域，按 --dpi 画到 PNG 文件，或画到 PDF 文件（每条选定记录一页）。输出偏移抵消打印机放置页面的偏差，因此卡片上每行都在距纸张边缘 X、Y 处；--as-sent 则按发送给打印机的页面来画。打印机能打印的边界画成灰色虚线；会被截掉的行会逐一列出。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="336"/>
        <source>The command.</source>
        <translation>命令。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="342"/>
        <source>The record to draw, by number from 1 (default: 1).</source>
        <translation>要画的记录，从 1 起编号（默认：1）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="344"/>
        <source>For a PDF file: the records to draw, such as 1-50,75 (default: all).</source>
        <translation>用于 PDF 文件：要画的记录，例如 1-50,75（默认：全部）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="346"/>
        <source>The CUPS queue whose paper to draw on (default: the default printer; A4 when there is none).</source>
        <translation>按哪个 CUPS 打印队列的纸张来画（默认：默认打印机；没有时用 A4）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="350"/>
        <source>A PNG or JPEG scan of the blank card.</source>
        <translation>空白卡片的 PNG 或 JPEG 扫描图。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="353"/>
        <source>The scan&apos;s resolution, for a file that does not say it.</source>
        <translation>扫描图的分辨率，用于文件里没有注明的情况。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="355"/>
        <location filename="../PreviewCommand.cpp" line="359"/>
        <source>dpi</source>
        <translation>dpi</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="357"/>
        <source>The preview&apos;s resolution (default: %1).</source>
        <translation>预览的分辨率（默认：%1）。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="361"/>
        <source>Draw the page as it is sent to the printer.</source>
        <translation>按发送给打印机的页面来画。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="363"/>
        <source>The picture: a .png or .pdf file.</source>
        <translation>输出的图片：.png 或 .pdf 文件。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="366"/>
        <source>The field separator of a text file.</source>
        <translation>文本文件的字段分隔符。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="368"/>
        <source>The encoding of a text file.</source>
        <translation>文本文件的编码。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="369"/>
        <source>The sheet of an %1 file.</source>
        <translation>%1 文件的工作表。</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="66"/>
        <source>preview needs -o and the picture&apos;s file, .png or .pdf</source>
        <translation>preview 需要 -o 和输出图片的文件名（.png 或 .pdf）</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="70"/>
        <source>The picture&apos;s file must end in .png or .pdf, not &quot;%1&quot;</source>
        <translation>输出图片的文件名必须以 .png 或 .pdf 结尾，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="80"/>
        <source>Give --record or --records, not both</source>
        <translation>请给出 --record 或 --records，不要同时给</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="84"/>
        <source>--record takes a record&apos;s number from 1, not &quot;%1&quot;</source>
        <translation>--record 需要从 1 起的记录编号，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="282"/>
        <source>A PNG file holds one card: give --record, or draw the records into a .pdf file</source>
        <translation>PNG 文件只能放一张卡片：请给出 --record，或把这些记录画到 .pdf 文件</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="98"/>
        <source>--dpi takes a whole number, not &quot;%1&quot;</source>
        <translation>--dpi 需要整数，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="104"/>
        <source>--background-dpi needs --background</source>
        <translation>--background-dpi 需要 --background</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="109"/>
        <source>--background-dpi takes a number, not &quot;%1&quot;</source>
        <translation>--background-dpi 需要数字，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="140"/>
        <source>Record %1 (data line %2)</source>
        <translation>第 %1 条记录（数据第 %2 行）</translation>
    </message>
    <message>
        <location filename="../OutputFile.cpp" line="166"/>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="300"/>
        <source>The scan %1 does not say at what resolution it was scanned: give it with --background-dpi</source>
        <translation>扫描图 %1 没有注明扫描分辨率：请用 --background-dpi 给出</translation>
    </message>
    <message>
        <location filename="../QueuePaper.cpp" line="17"/>
        <source>No CUPS printer to ask for its paper: A4 with margins of 12 points (4.2 mm) stands in for it</source>
        <translation>没有可询问纸张的 CUPS 打印机：改用 A4 纸、页边距 12 点（4.2 毫米）</translation>
    </message>
    <message>
        <location filename="../CalibrateCommand.cpp" line="49"/>
        <location filename="../PreviewCommand.cpp" line="275"/>
        <location filename="../PrintCommand.cpp" line="55"/>
        <source>the layout file</source>
        <translation>版面文件</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="276"/>
        <location filename="../PrintCommand.cpp" line="56"/>
        <source>the data file</source>
        <translation>数据文件</translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="277"/>
        <source>the scan</source>
        <translation>扫描图</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="73"/>
        <source>Nothing written: %1 is %2, which the output would replace</source>
        <translation>未写入任何内容：%1 是%2，输出会把它覆盖</translation>
    </message>
    <message>
        <location filename="../SignalCleanup.cpp" line="130"/>
        <source>The file name %1 is too long</source>
        <translation>文件名 %1 太长</translation>
    </message>
    <message>
        <location filename="../TemporaryFolder.cpp" line="21"/>
        <source>Cannot make a temporary folder in %1: %2</source>
        <translation>无法在 %1 中建立临时文件夹：%2</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="49"/>
        <source>Send the cards even when the queue is stopped or is not accepting jobs.</source>
        <translation>即使队列已停止或不接受作业，也照样发送卡片。</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="397"/>
        <source>--queue-anyway is for printers, not --pdf</source>
        <translation>--queue-anyway 用于打印机，不用于 --pdf</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="163"/>
        <source>Stopped by Ctrl+C</source>
        <translation>已按 Ctrl+C 停止</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="262"/>
        <source>Nothing sent to &quot;%1&quot;: %2. Give --queue-anyway to queue the cards all the same.</source>
        <translation>未向“%1”发送任何内容：%2。如仍要把卡片排入队列，请加 --queue-anyway。</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="266"/>
        <source>The printer &quot;%1&quot;: %2</source>
        <translation>打印机“%1”：%2</translation>
    </message>
    <message>
        <location filename="../SignalCleanup.cpp" line="154"/>
        <source>Cannot make a pipe: %1</source>
        <translation>无法创建管道：%1</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="160"/>
        <source> (%1 of them as sent: the server does not say whether they printed)</source>
        <translation>（其中 %1 页按已送出计：打印服务器未说明是否已打印）</translation>
    </message>
    <message numerus="yes">
        <location filename="../CommandSupport.cpp" line="154"/>
        <source>Stopped by Ctrl+C: %1 of %n page(s) printed, the jobs still queued cancelled</source>
        <translation>
            <numerusform>已按 Ctrl+C 停止：共 %n 页，已打印 %1 页，仍在队列中的作业已取消</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../PreviewCommand.cpp" line="234"/>
        <source>A sheet of several cards is drawn without a scan: --background is for a card a page</source>
        <translation>多张卡片的版纸不带底图绘制：--background 用于每页一张卡片</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="47"/>
        <source>--job-per-card sends a job for each card, and a sheet holds several: give --sheet-template none</source>
        <translation>--job-per-card 为每张卡片发送一个作业，而一张版纸上有多张卡片：请给出 --sheet-template none</translation>
    </message>
    <message>
        <location filename="../SheetRequest.cpp" line="25"/>
        <source>Several cards on a sheet of this stationery (%1), or none for a card a page (default: the layout&apos;s sheet, if it has one).</source>
        <translation>在这种版纸上每张打印多张卡片（%1），none 为每页一张卡片（默认：版式中的版纸，如果有）。</translation>
    </message>
    <message>
        <location filename="../SheetRequest.cpp" line="29"/>
        <source>Crop marks around the sheet&apos;s cards.</source>
        <translation>在版纸的卡片周围打印裁切线。</translation>
    </message>
    <message>
        <location filename="../SheetRequest.cpp" line="31"/>
        <source>The place of the first sheet the first card goes to, from 1, row by row: for a sheet partly used already (default: 1).</source>
        <translation>第一张卡片在第一张版纸上的位置，从 1 起逐行计数：用于已用过一部分的版纸（默认：1）。</translation>
    </message>
    <message>
        <location filename="../SheetRequest.cpp" line="46"/>
        <source>--start-position takes a place on the sheet from 1, not &quot;%1&quot;</source>
        <translation>--start-position 需要版纸上从 1 起的位置，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../SheetRequest.cpp" line="75"/>
        <source>%1 is for a sheet of several cards: give --sheet-template, or a sheet in the layout</source>
        <translation>%1 用于一张版纸上多张卡片：请给出 --sheet-template，或在版式中设置版纸</translation>
    </message>
    <message>
        <location filename="../CardsRequest.cpp" line="64"/>
        <source>The sheet of an %1 file (default: the sheet it was saved on).</source>
        <translation>%1 文件的工作表（默认：文件保存时所在的工作表）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="77"/>
        <source>Print the rows a sheet hides or filters out too (default: only the rows it shows).</source>
        <translation>工作表隐藏或筛选掉的行也打印（默认：只打印显示的行）。</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="37"/>
        <source>Records from the sheet &quot;%1&quot; of %2</source>
        <extracomment>%1 the sheet&apos;s name, %2 the file</extracomment>
        <translation>记录来自 %2 的工作表“%1”</translation>
    </message>
    <message>
        <location filename="../CommandSupport.cpp" line="46"/>
        <source>they are the fields of the sheet &quot;%1&quot;; --sheet reads another (the sheets are: %2)</source>
        <translation>这些是工作表“%1”的字段；用 --sheet 读取其他工作表（工作表有：%2）</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="86"/>
        <source>row</source>
        <translation>行号</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="84"/>
        <source>The row of a text file or sheet that names the fields, from 1; the rows above it are passed over (default: the first).</source>
        <translation>文本文件或工作表中写出字段名的行，从 1 起；它上面的行不读（默认：第一行）。</translation>
    </message>
    <message>
        <location filename="../CommandLine.cpp" line="138"/>
        <source>--header-row takes a row&apos;s number from 1, not &quot;%1&quot;</source>
        <translation>--header-row 需要从 1 起的行号，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../DataSource.cpp" line="13"/>
        <source>%1; give --header-row %2 to read the field names from there</source>
        <extracomment>%1 the reader&apos;s message, which ends naming the row of the field names</extracomment>
        <translation>%1；加上 --header-row %2 即从那一行读取字段名</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="356"/>
        <source>Warning: the print journal: %1</source>
        <translation>警告：打印记录：%1</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="25"/>
        <source>(no data)</source>
        <translation>（无数据）</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="26"/>
        <source>%1  %2 -&gt; %3  records %4  %5</source>
        <translation>%1  %2 -&gt; %3  记录 %4  %5</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="30"/>
        <source>: records %1</source>
        <translation>：记录 %1</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="32"/>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="41"/>
        <source>Lists the print runs, of the merge window and of print, newest last: when, the data, the printer or PDF file, the records and what came of them.</source>
        <translation>列出打印记录（合并窗口的和 print 命令的），最近的在最后：时间、数据、打印机或 PDF 文件、记录及其结果。</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="45"/>
        <source>Only the last N runs.</source>
        <translation>只列出最后 N 次打印。</translation>
    </message>
    <message>
        <location filename="../HistoryCommand.cpp" line="56"/>
        <source>--last takes a number of runs, 1 or more</source>
        <translation>--last 须为打印次数，至少为 1</translation>
    </message>
    <message>
        <location filename="../PrintCommand.cpp" line="229"/>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
</context>
</TS>
