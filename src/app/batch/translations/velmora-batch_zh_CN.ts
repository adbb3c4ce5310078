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
        <translation>按数据文件的每条记录各打印一张 velmora 主窗口的卡片：文字中的字段（如 {姓名}）换成该记录的值。

命令：
  print   打印卡片（不带 --data 时按版面打印一次，与 velmora 的“打印输出”相同）
  check   检查 --data 中选定的每条记录，不打印</translation>
    </message>
    <message>
        <source>print or check</source>
        <translation>print 或 check</translation>
    </message>
    <message>
        <source>The layout to print (default: the layout velmora keeps, %1).</source>
        <translation>要打印的版面（默认：velmora 保存的版面，%1）。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>The records: a CSV, TSV, TXT, XLSX or ODS file.</source>
        <translation>记录：CSV、TSV、TXT、XLSX 或 ODS 文件。</translation>
    </message>
    <message>
        <source>The records to print, by number from 1, such as 1-50,75,100- (default: all).</source>
        <translation>要打印的记录，从 1 起编号，如 1-50,75,100-（默认：全部）。</translation>
    </message>
    <message>
        <source>list</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>Pages of each card, one after the other (default: 1).</source>
        <translation>每张卡片连续打印的页数（默认：1）。</translation>
    </message>
    <message>
        <source>n</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>The CUPS queue (default: the default printer).</source>
        <translation>CUPS 打印队列（默认：默认打印机）。</translation>
    </message>
    <message>
        <source>queue</source>
        <translation>队列</translation>
    </message>
    <message>
        <source>Print into this PDF file instead of on a printer.</source>
        <translation>打印到此 PDF 文件，而不是打印机。</translation>
    </message>
    <message>
        <source>One print job for each card, for printers fed by hand.</source>
        <translation>每张卡片一个打印作业，用于手动送纸的打印机。</translation>
    </message>
    <message>
        <source>The field separator of a text file (default: by its name&apos;s ending).</source>
        <translation>文本文件的字段分隔符（默认：按文件扩展名）。</translation>
    </message>
    <message>
        <source>char</source>
        <translation>字符</translation>
    </message>
    <message>
        <source>The encoding of a text file (default: by its byte-order mark, else UTF-8, else GB18030).</source>
        <translation>文本文件的编码（默认：按字节顺序标记，否则 UTF-8，再否则 GB18030）。</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>The sheet of an XLSX or ODS file (default: the first).</source>
        <translation>XLSX 或 ODS 文件的工作表（默认：第一个）。</translation>
    </message>
    <message>
        <source>No command given: print or check (see --help)</source>
        <translation>未给出命令：print 或 check（见 --help）</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;: print or check</source>
        <translation>未知命令“%1”：应为 print 或 check</translation>
    </message>
    <message>
        <source>--records needs --data</source>
        <translation>--records 需要 --data</translation>
    </message>
    <message>
        <source>--copies takes a number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--copies 应为 1 到 %1 的数，而不是“%2”</translation>
    </message>
    <message>
        <source>check needs --data</source>
        <translation>check 需要 --data</translation>
    </message>
    <message>
        <source>check prints nothing: --%1 is for print</source>
        <translation>check 不打印：--%1 用于 print</translation>
    </message>
    <message>
        <source>Give --printer or --pdf, not both</source>
        <translation>--printer 与 --pdf 只能给出一个</translation>
    </message>
    <message>
        <source>--job-per-card is for printers; a PDF file holds every card</source>
        <translation>--job-per-card 用于打印机；PDF 文件包含全部卡片</translation>
    </message>
    <message>
        <source>--delimiter takes one character, not &quot;%1&quot;</source>
        <translation>--delimiter 应为一个字符，而不是“%1”</translation>
    </message>
    <message>
        <source>--%1 needs --data</source>
        <translation>--%1 需要 --data</translation>
    </message>
    <message numerus="yes">
        <source>Nothing printed: %n record(s) cannot be printed</source>
        <translation>
            <numerusform>未打印任何内容：%n 条记录无法打印</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing printed: %1</source>
        <translation>未打印任何内容：%1</translation>
    </message>
    <message>
        <source>Cannot read the layout file %1</source>
        <translation>无法读取版面文件 %1</translation>
    </message>
    <message numerus="yes">
        <source>Record %1 is selected, but the data has %n record(s)</source>
        <translation>
            <numerusform>选定了第 %1 条记录，但数据只有 %n 条记录</numerusform>
        </translation>
    </message>
    <message>
        <source>The data has no records</source>
        <translation>数据中没有记录</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) checked, %1 bad</source>
        <translation>
            <numerusform>已检查 %n 条记录，%1 条有误</numerusform>
        </translation>
    </message>
    <message>
        <source>pending</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>held</source>
        <translation>已挂起</translation>
    </message>
    <message>
        <source>processing</source>
        <translation>打印中</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>已中止</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>ended (the server keeps no record of how)</source>
        <translation>已结束（服务器未保留结束方式）</translation>
    </message>
    <message>
        <source>Cannot follow the print jobs: %1</source>
        <translation>无法跟踪打印作业：%1</translation>
    </message>
    <message>
        <source>Job %1-%2: %3</source>
        <translation>作业 %1-%2：%3</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>velmora-batch: %1 written, but its folder could not be synced: %2</source>
        <translation>velmora-batch：%1 已写入，但其所在文件夹无法同步：%2</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 of %2 cards</source>
        <translation>%1/%2 张卡片</translation>
    </message>
    <message>
        <source>, %1 cards/s, %2 left</source>
        <translation>，每秒 %1 张，剩余 %2</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s) in %1 (%2 cards/s)</source>
        <translation>
            <numerusform>%n 张卡片，用时 %1（每秒 %2 张）</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <source>line %1&apos;s X</source>
        <translation>第 %1 行的 X</translation>
    </message>
    <message>
        <source>line %1&apos;s Y</source>
        <translation>第 %1 行的 Y</translation>
    </message>
    <message>
        <source>line %1&apos;s text</source>
        <translation>第 %1 行的文字</translation>
    </message>
    <message>
        <source>the X offset</source>
        <translation>X 偏移</translation>
    </message>
    <message>
        <source>the Y offset</source>
        <translation>Y 偏移</translation>
    </message>
    <message>
        <source>Record %1 (data line %2): %3</source>
        <translation>第 %1 条记录（数据第 %2 行）：%3</translation>
    </message>
    <message>
        <source>Unmatched &apos;}&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“}”：“%2”</translation>
    </message>
    <message>
        <source>Unmatched &apos;{&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“{”：“%2”</translation>
    </message>
    <message>
        <source>A field without a name in %1: &quot;%2&quot;</source>
        <translation>%1中有没有名称的字段：“%2”</translation>
    </message>
    <message>
        <source>Unknown field {%1} in %2; the data&apos;s fields are: %3</source>
        <translation>%2中的字段 {%1} 不存在；数据的字段为：%3</translation>
    </message>
    <message>
        <source>The field {%1} in %2 is not a date: &quot;%3&quot;</source>
        <translation>%2中的字段 {%1} 不是日期：“%3”</translation>
    </message>
    <message>
        <source>Bad record selection &quot;%1&quot; at &quot;%2&quot;: give record numbers from 1 and ranges such as 1-50,75,100-</source>
        <translation>记录选择“%1”在“%2”处有误：应为从 1 起的记录号及范围，如 1-50,75,100-</translation>
    </message>
</context>
</TS>
