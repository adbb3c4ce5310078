<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Batch</name>
    <message numerus="yes">
        <location filename="../MergeSession.cpp" line="104"/>
        <source>Nothing printed: %n record(s) cannot be printed</source>
        <translation>
            <numerusform>未打印任何内容：%n 条记录无法打印</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../MergeSession.cpp" line="47"/>
        <source>Record %1 is selected, but the data has %n record(s)</source>
        <translation>
            <numerusform>选定了第 %1 条记录，但数据只有 %n 条记录</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="101"/>
        <source>The data has no records</source>
        <translation>数据中没有记录</translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <location filename="../PrintJournal.cpp" line="81"/>
        <source>unfinished</source>
        <translation>未完成</translation>
    </message>
    <message>
        <location filename="../PrintJournal.cpp" line="85"/>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <location filename="../PrintJournal.cpp" line="87"/>
        <source>sent</source>
        <translation>已送出</translation>
    </message>
    <message>
        <location filename="../PrintJournal.cpp" line="88"/>
        <source>printed</source>
        <translation>已打印</translation>
    </message>
    <message>
        <location filename="../PrintJournal.cpp" line="149"/>
        <location filename="../PrintJournal.cpp" line="156"/>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <location filename="../PrintJournal.cpp" line="165"/>
        <source>Unable to read %1</source>
        <translation>无法读取 %1</translation>
    </message>
    <message>
        <location filename="../PrintJournal.cpp" line="170"/>
        <source>%1, line %2: not a print run; skipped</source>
        <translation>%1 第 %2 行不是打印记录，已跳过</translation>
    </message>
    <message numerus="yes">
        <location filename="../PrintJournal.cpp" line="83"/>
        <source>%n not printed</source>
        <translation>
            <numerusform>%n 条未打印</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="21"/>
        <source>line %1&apos;s X</source>
        <translation>第 %1 行的 X</translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="23"/>
        <source>line %1&apos;s Y</source>
        <translation>第 %1 行的 Y</translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="25"/>
        <source>line %1&apos;s text</source>
        <translation>第 %1 行的文字</translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="34"/>
        <source>item %1&apos;s text</source>
        <translation>项目 %1 的文字</translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="40"/>
        <source>The first card&apos;s number (serialstart) must be a whole number from 0, not &quot;%1&quot;</source>
        <translation>第一张卡片的编号（serialstart）必须是从 0 起的整数，而不是“%1”</translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="48"/>
        <source>the X offset</source>
        <translation>X 偏移</translation>
    </message>
    <message>
        <location filename="../CardMerge.cpp" line="50"/>
        <source>the Y offset</source>
        <translation>Y 偏移</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="66"/>
        <source>Record %1 (data line %2): %3</source>
        <translation>第 %1 条记录（数据第 %2 行）：%3</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="124"/>
        <source>Line %1 lies wholly outside the printable area and will not print: &quot;%2&quot;</source>
        <translation>第 %1 行完全在可打印区域之外，不会打印出来：“%2”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="106"/>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="106"/>
        <source>top</source>
        <translation>上</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="107"/>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="107"/>
        <source>bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="130"/>
        <source>Line %1 runs %2 mm past the printable area&apos;s %3 edge and is cut off there: &quot;%4&quot;</source>
        <translation>第 %1 行超出可打印区域%3边缘 %2 mm，超出部分会被截掉：“%4”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="144"/>
        <source>Item %1&apos;s %2 lies wholly outside the printable area and will not print: &quot;%3&quot;</source>
        <translation>项目 %1 的%2完全在可打印区域之外，不会打印出来：“%3”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="150"/>
        <source>Item %1&apos;s %2 runs %3 mm past the printable area&apos;s %4 edge and is cut off there: &quot;%5&quot;</source>
        <translation>项目 %1 的%2超出可打印区域%4边缘 %3 mm，超出部分会被截掉：“%5”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="137"/>
        <source>Line %1 runs %2 mm past its card&apos;s %3 edge and would print on the sheet beside the card: &quot;%4&quot;</source>
        <translation>第 %1 行超出所在卡片的%3边缘 %2 mm，会印到纸上相邻的位置：“%4”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="157"/>
        <source>Item %1&apos;s %2 runs %3 mm past its card&apos;s %4 edge and would print on the sheet beside the card: &quot;%5&quot;</source>
        <translation>项目 %1 的%2超出所在卡片的%4边缘 %3 mm，会印到纸上相邻的位置：“%5”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="164"/>
        <source>Line %1 has %2 (U+%3), which no installed face can draw (tried %4): &quot;%5&quot;</source>
        <translation>第 %1 行的“%2”（U+%3）没有任何已安装的字体能打印（试过 %4）：“%5”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="175"/>
        <source>Line %1 is %2 mm wide even at its least size of %3 points, and its box is %4 mm: &quot;%5&quot;</source>
        <translation>第 %1 行缩到最小的 %3 磅仍宽 %2 mm，而它的框只有 %4 mm：“%5”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="182"/>
        <source>Line %1 is %2 mm wide, longer than its box of %3 mm, and may not shrink: &quot;%4&quot;</source>
        <translation>第 %1 行宽 %2 mm，比它 %3 mm 的框长，且不允许缩小：“%4”</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="188"/>
        <source>Line %1&apos;s face %2 is not installed: %3 is drawn in its place</source>
        <translation>第 %1 行的字体 %2 未安装：改用 %3 打印</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="204"/>
        <source>the value is empty</source>
        <translation>值为空</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="206"/>
        <source>it is longer than the largest QR code holds at its level</source>
        <translation>它比该纠错级别下最大的二维码所能容纳的还长</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="209"/>
        <source>Code 128 has no %1</source>
        <translation>Code 128 无法编码 %1</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="211"/>
        <source>an EAN-13 is 12 or 13 digits</source>
        <translation>EAN-13 是 12 或 13 位数字</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="213"/>
        <source>its check digit should be %1</source>
        <translation>其校验位应为 %1</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="112"/>
        <source>QR code</source>
        <translation>二维码</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="112"/>
        <source>Code 128 barcode</source>
        <translation>Code 128 条码</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="113"/>
        <source>EAN-13 barcode</source>
        <translation>EAN-13 条码</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="113"/>
        <source>photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="228"/>
        <source>Item %1&apos;s %2 cannot code &quot;%3&quot;: %4</source>
        <translation>项目 %1 的%2无法编码“%3”：%4</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="232"/>
        <source>Item %1&apos;s %2 of &quot;%3&quot; is %4 modules across: its box of %5 mm gives each %6 mm, less than %7 mm</source>
        <translation>项目 %1 的%2（“%3”）横向有 %4 个模块：它 %5 毫米的框只给每个模块 %6 毫米，小于 %7 毫米</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="241"/>
        <source>Item %1&apos;s picture &quot;%2&quot; is not inside the data&apos;s folder</source>
        <translation>项目 %1 的图片“%2”不在数据文件所在的文件夹内</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="246"/>
        <source>Item %1&apos;s picture %2 does not exist</source>
        <translation>项目 %1 的图片 %2 不存在</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="250"/>
        <source>Item %1&apos;s picture %2 cannot be read: %3</source>
        <translation>项目 %1 的图片 %2 无法读取：%3</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="259"/>
        <source>Record %1 (data line %2): warning: %3</source>
        <translation>第 %1 条记录（数据第 %2 行）：警告：%3</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="267"/>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="359"/>
        <location filename="../RecordWarnings.cpp" line="57"/>
        <source>Line %1&apos;s field {%2} is empty</source>
        <translation>第 %1 行的字段 {%2} 为空</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="122"/>
        <source>Unmatched &apos;}&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“}”：“%2”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="123"/>
        <source>Unmatched &apos;｛&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“｛”：“%2”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="124"/>
        <source>Unmatched &apos;｝&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“｝”：“%2”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="121"/>
        <source>Unmatched &apos;{&apos; in %1: &quot;%2&quot;</source>
        <translation>%1中有不成对的“{”：“%2”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="186"/>
        <source>A field without a name in %1: &quot;%2&quot;</source>
        <translation>%1中有没有名称的字段：“%2”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="193"/>
        <source>The card number&apos;s width in %1 is written in figures, as {%2:0001}, not &quot;%3&quot;</source>
        <translation>%1 中卡片编号的位数须用数字写，如 {%2:0001}，而不是“%3”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="201"/>
        <source>Unknown field {%1} in %2; the data&apos;s fields are: %3</source>
        <translation>%2中的字段 {%1} 不存在；数据的字段为：%3</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="296"/>
        <source>The field {%1} in %2 is not a date: &quot;%3&quot;</source>
        <translation>%2中的字段 {%1} 不是日期：“%3”</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="273"/>
        <source>The field {%1} in %2 holds the number %3, which has more than 15 digits: the spreadsheet keeps only 15, so its last digits are lost. Format the column as text in the spreadsheet and type the numbers again</source>
        <translation>%2中的字段 {%1} 是数字 %3，超过了 15 位：电子表格只保留 15 位有效数字，后面的数字已经丢失。请在电子表格中把这一列设为文本格式，再重新输入这些号码</translation>
    </message>
    <message>
        <location filename="../RecordSelection.cpp" line="28"/>
        <source>Bad record selection &quot;%1&quot; at &quot;%2&quot;: give record numbers from 1 and ranges such as 1-50,75,100-</source>
        <translation>记录选择“%1”在“%2”处有误：应为从 1 起的记录号及范围，如 1-50,75,100-</translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="68"/>
        <source>Open a data file first</source>
        <translation>请先打开数据文件</translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="70"/>
        <source>The data file is still being read</source>
        <translation>数据文件还没有读完</translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="72"/>
        <source>The data file could not be read; correct it and open it again</source>
        <translation>数据文件没有读成功，请改正后重新打开</translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="75"/>
        <source>The records are being checked against the layout read again; please wait</source>
        <translation>正在按重新载入的版式检查记录，请稍候</translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="84"/>
        <source>The data file has no records</source>
        <translation>数据文件里没有记录</translation>
    </message>
    <message>
        <location filename="../MergeSession.cpp" line="86"/>
        <source>No records to print</source>
        <translation>没有要打印的记录</translation>
    </message>
    <message>
        <location filename="../RecordTableModel.cpp" line="175"/>
        <source>Problem</source>
        <translation>问题</translation>
    </message>
    <message>
        <location filename="../RecordSpool.cpp" line="69"/>
        <source>The checked records kept in the temporary folder %1 cannot be read back</source>
        <translation>保存在临时文件夹 %1 中的已检查记录无法读回</translation>
    </message>
    <message>
        <location filename="../RecordSpool.cpp" line="147"/>
        <source>Cannot keep the checked records in the temporary folder %1: %2</source>
        <translation>无法把已检查的记录保存在临时文件夹 %1 中：%2</translation>
    </message>
    <message>
        <location filename="../PrintedRecords.cpp" line="64"/>
        <source>Printed: records %1.</source>
        <translation>已打印：第 %1 条。</translation>
    </message>
    <message>
        <location filename="../PrintedRecords.cpp" line="67"/>
        <source>Sent, but the print server does not say whether they printed: records %1.</source>
        <translation>已送出，但打印服务器没有说是否已打印：第 %1 条。</translation>
    </message>
    <message>
        <location filename="../PrintedRecords.cpp" line="72"/>
        <source>Not printed: records %1.</source>
        <translation>没有打印：第 %1 条。</translation>
    </message>
    <message>
        <location filename="../PrintedRecords.cpp" line="88"/>
        <source>, </source>
        <comment>between records</comment>
        <translation>、</translation>
    </message>
    <message>
        <location filename="../RecordWarnings.cpp" line="76"/>
        <source>; </source>
        <comment>between warnings</comment>
        <translation>；</translation>
    </message>
    <message>
        <location filename="../MergeBatch.cpp" line="374"/>
        <source>A job per card cannot be sent with a sheet of several cards</source>
        <translation>一张版纸上有多张卡片时，不能每张卡片发送一个作业</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="207"/>
        <source>Unknown field {%1} in %2; the data&apos;s fields are: %3; %4</source>
        <extracomment>%4 says where else the field may be</extracomment>
        <translation>%2中的字段 {%1} 不存在；数据的字段为：%3；%4</translation>
    </message>
    <message>
        <location filename="../MergeFields.cpp" line="289"/>
        <source>The field {%1} in %2 is not a date: &quot;%3&quot; (with the year last, the day and the month could be either way round: write the year first, as 2026/12/18)</source>
        <translation>%2中的字段 {%1} 不是日期：“%3”（年份写在最后时，日和月可能互相颠倒：请把年份写在前面，如 2026/12/18）</translation>
    </message>
</context>
</TS>
