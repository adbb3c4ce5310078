<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Merge</name>
    <message>
        <location filename="../CsvSource.cpp" line="21"/>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="36"/>
        <source>%1 is not a text file but a ZIP archive (an .xlsx or .ods sheet, perhaps, under another name)</source>
        <translation>%1 不是文本文件，而是 ZIP 压缩包（也许是换了扩展名的 .xlsx 或 .ods 表格）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="41"/>
        <source>%1 is not a text file but an older Office document (an .xls sheet, perhaps, under another name)</source>
        <translation>%1 不是文本文件，而是旧版 Office 文档（也许是换了扩展名的 .xls 表格）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="52"/>
        <source>%1 is not a text file: it holds binary data</source>
        <translation>%1 不是文本文件：其中有二进制数据</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="75"/>
        <source>A quote or a line break cannot be the delimiter</source>
        <translation>引号和换行符不能用作字段分隔符</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="110"/>
        <source>Unknown text encoding &quot;%1&quot;</source>
        <translation>未知的文本编码“%1”</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="121"/>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="225"/>
        <source>%1 is empty; its first line must name the fields</source>
        <translation>%1 是空的；它的第一行必须写出字段名</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="238"/>
        <source>the first line is blank; it must name the fields</source>
        <translation>第一行是空行；它必须写出字段名</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="198"/>
        <location filename="../CsvSource.cpp" line="290"/>
        <source>the header has more than %1 fields</source>
        <translation>表头超过 %1 个字段</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="254"/>
        <source>field %1 of the header has no name</source>
        <translation>表头的第 %1 个字段没有名称</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="259"/>
        <source>the header names &quot;%1&quot; twice (fields %2 and %3)</source>
        <translation>表头中“%1”出现了两次（第 %2 和第 %3 个字段）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="294"/>
        <location filename="../CsvSource.cpp" line="386"/>
        <source>more than %1</source>
        <translation>超过 %1</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="316"/>
        <source>1 field</source>
        <translation>1 个字段</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="317"/>
        <source>%1 fields</source>
        <translation>%1 个字段</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="320"/>
        <source>%1 values, but the header names only %2</source>
        <extracomment>%1 a count (&quot;more than 1000&quot; too), %2 &quot;1 field&quot; or &quot;%1 fields&quot;</extracomment>
        <translation>有 %1 个值，但表头只有 %2</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="432"/>
        <source>unterminated quoted field (the quote that opens it here is never closed)</source>
        <translation>引号括起的字段没有结束（在这一行开始的引号一直没有闭合）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="465"/>
        <source>text after the closing quote of a field (a quote inside a quoted field is written twice)</source>
        <translation>字段的结束引号后面还有文字（引号括起的字段中的引号要写两次）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="480"/>
        <source>%1 is longer than %2 characters (the limit for one value)</source>
        <extracomment>%1 names the value: &quot;the value of ...&quot;, &quot;value %1&quot; or &quot;field %1 of the header&quot;</extracomment>
        <translation>%1超过 %2 个字符（单个值的上限）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="486"/>
        <source>the record is longer than %1 characters (the limit for one record)</source>
        <translation>这条记录超过 %1 个字符（单条记录的上限）</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="495"/>
        <source>field %1 of the header</source>
        <translation>表头的第 %1 个字段</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="497"/>
        <source>the value of &quot;%1&quot;</source>
        <translation>“%1”的值</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="498"/>
        <source>value %1</source>
        <translation>第 %1 个值</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="504"/>
        <source>%1, line %2: %3</source>
        <extracomment>%1 the file, %2 the line&apos;s number, %3 what is wrong there</extracomment>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="513"/>
        <source>not valid UTF-8 text, though the file&apos;s first %1 KiB are; give the file&apos;s encoding to read it</source>
        <translation>不是有效的 UTF-8 文本，虽然文件的前 %1 KiB 是；请指定文件的编码后再读取</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="519"/>
        <source>neither UTF-8 nor %1 text</source>
        <translation>既不是 UTF-8 文本，也不是 %1 文本</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="520"/>
        <source>not valid %1 text</source>
        <translation>不是有效的 %1 文本</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="522"/>
        <source>the file ends inside a %1 character</source>
        <translation>文件在一个 %1 字符的中间结束</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="526"/>
        <source>binary data (a NUL character), not text</source>
        <translation>是二进制数据（有 NUL 字符），不是文本</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="20"/>
        <source>an ODS spreadsheet</source>
        <extracomment>Follows &quot;not&quot;, as in &quot;%1: not %2 (the file is not a zip archive)&quot;</extracomment>
        <translation>ODS 电子表格</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="225"/>
        <source>%1: not %2 (the file says it is %3)</source>
        <translation>%1：不是 %2（文件自称是 %3）</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="232"/>
        <source>%1: not %2 (the archive holds no content.xml%3)</source>
        <translation>%1：不是 %2（压缩包里没有 content.xml%3）</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="234"/>
        <source>; it looks like an XLSX workbook</source>
        <translation>；看起来是 XLSX 工作簿</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="262"/>
        <location filename="../XlsSource.cpp" line="69"/>
        <location filename="../ZipArchive.cpp" line="241"/>
        <source>%1: the file is protected by a password; open it in the program that made it and save it without one</source>
        <translation>%1：文件受密码保护；请在创建它的程序中打开，不设密码另存一份</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="299"/>
        <source>%1: the spreadsheet has no sheet</source>
        <translation>%1：电子表格里没有工作表</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="304"/>
        <location filename="../XlsSource.cpp" line="371"/>
        <location filename="../XlsxSource.cpp" line="194"/>
        <source>%1: no sheet named &quot;%2&quot; (the sheets are: %3)</source>
        <translation>%1：没有名为“%2”的工作表（现有的工作表：%3）</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="409"/>
        <location filename="../XlsSource.cpp" line="393"/>
        <location filename="../XlsxSource.cpp" line="633"/>
        <source>&quot;%1&quot; is not a number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="419"/>
        <location filename="../XlsxSource.cpp" line="563"/>
        <source>&quot;%1&quot; is not a date</source>
        <translation>“%1”不是日期</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="429"/>
        <source>&quot;%1&quot; is not a time</source>
        <translation>“%1”不是时间</translation>
    </message>
    <message>
        <location filename="../OdsSource.cpp" line="543"/>
        <location filename="../XlsSource.cpp" line="406"/>
        <location filename="../XlsxSource.cpp" line="589"/>
        <location filename="../XmlEntryReader.cpp" line="115"/>
        <source>a value longer than %1 characters</source>
        <translation>有一个值超过 %1 个字符</translation>
    </message>
    <message>
        <location filename="../RecordSource.cpp" line="22"/>
        <source>%1: not a kind of data file this program reads (it reads %2 files)</source>
        <translation>%1：本程序不能读取这种数据文件（能读取的是 %2 文件）</translation>
    </message>
    <message>
        <location filename="../DataFormats.cpp" line="42"/>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <location filename="../DataFormats.cpp" line="131"/>
        <source>%1 or %2</source>
        <translation>%1 或 %2</translation>
    </message>
    <message>
        <location filename="../DataFormats.cpp" line="136"/>
        <source>%1 and %2</source>
        <translation>%1 和 %2</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="19"/>
        <source>%1, sheet %2</source>
        <extracomment>%1 the file, %2 the sheet&apos;s name; a message follows</extracomment>
        <translation>%1，工作表 %2</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="25"/>
        <source>%1, cell %2</source>
        <extracomment>%1 the file and sheet, %2 a cell such as B7; a message follows</extracomment>
        <translation>%1，单元格 %2</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="99"/>
        <source>%1: the cell comes after a cell to its right</source>
        <translation>%1：该单元格排在它右边的单元格之后</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="103"/>
        <source>%1: more than %2 columns</source>
        <translation>%1：超过 %2 列</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="109"/>
        <source>%1: the row holds more than %2 characters</source>
        <translation>%1：这一行超过 %2 个字符</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="128"/>
        <source>%1: the sheet is empty (its first row should name the fields)</source>
        <translation>%1：工作表是空的（它的第一行应写出字段名）</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="207"/>
        <source>%1: the header has an empty field name</source>
        <translation>%1：表头中有空的字段名</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="212"/>
        <source>%1: the header names the field &quot;%2&quot; twice (also in cell %3)</source>
        <translation>%1：表头中字段“%2”出现了两次（单元格 %3 中也有）</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="245"/>
        <source>%1: a value beyond the header&apos;s %2 fields</source>
        <translation>%1：值超出了表头的 %2 个字段</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="249"/>
        <source>%1: more than %2 rows</source>
        <translation>%1：超过 %2 行</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="27"/>
        <source>an XLSX workbook</source>
        <extracomment>Follows &quot;not&quot;, as in &quot;%1: not %2 (the file is not a zip archive)&quot;</extracomment>
        <translation>XLSX 工作簿</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="108"/>
        <source>%1 has more relationships than a workbook needs</source>
        <translation>%1 中的关系比工作簿所需的多</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="164"/>
        <source>%1 lists more sheets than a workbook can hold</source>
        <translation>%1 列出的工作表超过了工作簿能容纳的数目</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="357"/>
        <location filename="../XlsxSource.cpp" line="182"/>
        <source>%1: the workbook has no sheet</source>
        <translation>%1：工作簿里没有工作表</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="223"/>
        <source>%1 has a number format of more than %2 characters</source>
        <translation>%1 中有一个数字格式超过了 %2 个字符</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="217"/>
        <source>%1 has more number formats than a workbook can hold</source>
        <translation>%1 中的数字格式超过了工作簿能容纳的数目</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="230"/>
        <source>%1 has more cell styles than a workbook can hold</source>
        <translation>%1 中的单元格样式超过了工作簿能容纳的数目</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="285"/>
        <source>%1 holds more than %2 strings, more than this program reads</source>
        <translation>%1 中有超过 %2 个字符串，超出了本程序能读取的数目</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="291"/>
        <source>%1 holds more than %2 characters of text, more than this program reads</source>
        <translation>%1 中的文字超过 %2 个字符，超出了本程序能读取的数目</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="347"/>
        <source>%1: not %2 (the archive holds no workbook%3)</source>
        <translation>%1：不是 %2（压缩包里没有工作簿%3）</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="350"/>
        <source>; it looks like an OpenDocument file</source>
        <translation>；看起来是 OpenDocument 文件</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="372"/>
        <source>%1: the workbook is damaged (the sheet&apos;s part is missing)</source>
        <translation>%1：工作簿已损坏（缺少该工作表的部件）</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="376"/>
        <location filename="../XlsSource.cpp" line="385"/>
        <location filename="../XlsxSource.cpp" line="376"/>
        <source>%1: not a worksheet (a chart or dialog sheet has no cells)</source>
        <translation>%1：不是工作表（图表工作表或对话框工作表没有单元格）</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="460"/>
        <source>&quot;%1&quot; is not a row number</source>
        <translation>“%1”不是行号</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="579"/>
        <location filename="../XlsSource.cpp" line="593"/>
        <location filename="../XlsxSource.cpp" line="463"/>
        <source>row %1 comes after row %2</source>
        <translation>第 %1 行排在第 %2 行之后</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="492"/>
        <source>the cell reference &quot;%1&quot; names no column</source>
        <translation>单元格引用“%1”没有指明列</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="495"/>
        <source>the cell comes after a cell to its right</source>
        <translation>该单元格排在它右边的单元格之后</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="497"/>
        <source>more than %1 columns</source>
        <translation>超过 %1 列</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="511"/>
        <location filename="../XlsxSource.cpp" line="531"/>
        <source>shared string &quot;%1&quot; is not in the table (it holds %2)</source>
        <translation>共享字符串“%1”不在字符串表中（表中共有 %2 个）</translation>
    </message>
    <message>
        <location filename="../XlsxSource.cpp" line="553"/>
        <source>&quot;%1&quot; is not a boolean</source>
        <translation>“%1”不是逻辑值</translation>
    </message>
    <message>
        <location filename="../BiffReader.cpp" line="26"/>
        <location filename="../XmlEntryReader.cpp" line="26"/>
        <source>%1: %2</source>
        <extracomment>%1 the place (the file, its sheet, its cell), %2 what is wrong there</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location filename="../XmlEntryReader.cpp" line="34"/>
        <source>%1 has a document type declaration, which is refused (its entities could expand without bound)</source>
        <translation>%1 含有文档类型声明，不予读取（其中的实体可能无限展开）</translation>
    </message>
    <message>
        <location filename="../XmlEntryReader.cpp" line="42"/>
        <source>%1 nests its elements more than %2 levels deep, which no spreadsheet needs (each level takes memory)</source>
        <translation>%1 的元素嵌套超过 %2 层，任何电子表格都用不到这么深（每一层都要占用内存）</translation>
    </message>
    <message>
        <location filename="../XmlEntryReader.cpp" line="52"/>
        <source>%1 is not well-formed XML (line %2, column %3: %4)</source>
        <translation>%1 不是格式正确的 XML（第 %2 行第 %3 列：%4）</translation>
    </message>
    <message>
        <location filename="../XmlEntryReader.cpp" line="64"/>
        <source>%1 is empty</source>
        <translation>%1 是空的</translation>
    </message>
    <message>
        <location filename="../XmlEntryReader.cpp" line="66"/>
        <source>%1 ends in the middle of its XML</source>
        <translation>%1 的 XML 没有写完就结束了</translation>
    </message>
    <message>
        <location filename="../XmlEntryReader.cpp" line="73"/>
        <source>%1 has more than %2 MiB of XML in one piece (a value too long for a cell?)</source>
        <translation>%1 中有一段连续的 XML 超过 %2 MiB（单元格里的值太长？）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="20"/>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="21"/>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="53"/>
        <source>%1: the zip archive is cut short or damaged (its directory at the end is missing)</source>
        <translation>%1：zip 压缩包不完整或已损坏（缺少末尾的目录）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="59"/>
        <source>%1: not %2 (the file is not a zip archive)</source>
        <translation>%1：不是 %2（该文件不是 zip 压缩包）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="64"/>
        <location filename="../ZipArchive.cpp" line="330"/>
        <source>%1: the zip archive is damaged (%2)</source>
        <translation>%1：zip 压缩包已损坏（%2）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="67"/>
        <source>%1: a zip archive split over several files cannot be read</source>
        <translation>%1：分卷保存在多个文件里的 zip 压缩包无法读取</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="71"/>
        <source>%1: cannot open the zip archive (%2)</source>
        <translation>%1：无法打开 zip 压缩包（%2）</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="613"/>
        <location filename="../ZipArchive.cpp" line="278"/>
        <source>%1: cannot open the file (%2)</source>
        <translation>%1：无法打开文件（%2）</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="221"/>
        <location filename="../ZipArchive.cpp" line="282"/>
        <location filename="../ZipArchive.cpp" line="302"/>
        <source>%1: the file is empty</source>
        <translation>%1：文件是空的</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="421"/>
        <source>%1: the archive has no %2</source>
        <translation>%1：压缩包里没有 %2</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="425"/>
        <source>%1: cannot read the entry %2 (%3)</source>
        <translation>%1：无法读取条目 %2（%3）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="428"/>
        <source>%1: %2 is encrypted; save the file without a password</source>
        <translation>%1：%2 已加密；请不设密码重新保存文件</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="346"/>
        <source>its directory cannot be read consistently</source>
        <translation>其目录无法一致地读出</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="363"/>
        <source>%1 has no local header where the directory says</source>
        <translation>目录所指的位置没有 %1 的本地文件头</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="368"/>
        <source>the packed data of %1 runs into the archive&apos;s directory</source>
        <translation>%1 的压缩数据延伸到了压缩包的目录中</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="385"/>
        <source>%1: %2 and %3 share their packed data (a zip bomb?)</source>
        <translation>%1：%2 与 %3 共用同一段压缩数据（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="434"/>
        <source>%1: %2 unpacks to more than %3 (a zip bomb?)</source>
        <translation>%1：%2 解压后超过 %3（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="437"/>
        <source>%1: %2 is packed with a method this program cannot unpack</source>
        <translation>%1：%2 所用的压缩方法本程序无法解压</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="476"/>
        <source>%1: %2 %3</source>
        <extracomment>%1 the file, %2 the entry in it, %3 what is wrong with the entry (&quot;is damaged (...)&quot;)</extracomment>
        <translation>%1：%2 %3</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="510"/>
        <location filename="../ZipArchive.cpp" line="512"/>
        <location filename="../ZipArchive.cpp" line="538"/>
        <location filename="../ZipArchive.cpp" line="542"/>
        <location filename="../ZipArchive.cpp" line="565"/>
        <location filename="../ZipArchive.cpp" line="567"/>
        <source>is damaged (%1)</source>
        <translation>已损坏（%1）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="551"/>
        <source>unpacks to more than %1 (a zip bomb?)</source>
        <translation>解压后超过 %1（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../ZipArchive.cpp" line="555"/>
        <source>unpacks to more than %1 times its packed size (a zip bomb?)</source>
        <translation>解压后超过压缩大小的 %1 倍（是 zip 炸弹？）</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="73"/>
        <source>%1: this system has no Qt SQL driver %2 installed</source>
        <translation>%1：本系统没有安装 Qt SQL 驱动程序 %2</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="104"/>
        <source>%1: cannot open the database: %2</source>
        <translation>%1：无法打开数据库：%2</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="107"/>
        <source>%1: cannot connect to the server %2: %3</source>
        <translation>%1：无法连接服务器 %2：%3</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="137"/>
        <source>%1: the database has no tables</source>
        <translation>%1：数据库里没有表</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="139"/>
        <source>%1: the database has several tables (%2); choose one or give a query</source>
        <translation>%1：数据库里有多个表（%2）；请选择一个表或给出查询语句</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="145"/>
        <source>%1: the database has no table %2 (its tables are %3)</source>
        <translation>%1：数据库里没有表 %2（有的表是 %3）</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="312"/>
        <location filename="../SqlSource.cpp" line="335"/>
        <source>%1: the query failed: %2</source>
        <translation>%1：查询失败：%2</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="353"/>
        <location filename="../SqlSource.cpp" line="381"/>
        <source>%1, row %2: %3</source>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="400"/>
        <location filename="../SqlSource.cpp" line="471"/>
        <source>%1: cannot open the file: %2</source>
        <translation>%1：无法打开文件：%2</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="404"/>
        <source>%1: not an SQLite database</source>
        <translation>%1：不是 SQLite 数据库</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="429"/>
        <source>%1: not a database address this program reads (postgresql://user@host:port/database or mysql://user@host:port/database)</source>
        <translation>%1：本程序不能读取这种数据库地址（应为 postgresql://用户@主机:端口/数据库 或 mysql://用户@主机:端口/数据库）</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="436"/>
        <source>%1: a password does not belong in the address; put it in the file PGPASSFILE names, or in ~/.pgpass, where the database client reads it</source>
        <translation>%1：地址里不能写密码；请把密码写在 PGPASSFILE 指定的文件或 ~/.pgpass 里，数据库客户端会从那里读取</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="440"/>
        <source>%1: a password does not belong in the address; put it in the [client] group of ~/.my.cnf, where the database client reads it</source>
        <translation>%1：地址里不能写密码；请把密码写在 ~/.my.cnf 的 [client] 组里，数据库客户端会从那里读取</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="466"/>
        <source>%1: anyone may change this file, so its password is not used</source>
        <translation>%1：任何人都能修改这个文件，因此不使用其中的密码</translation>
    </message>
    <message>
        <location filename="../SqlSource.cpp" line="324"/>
        <source>%1: the Qt SQL driver %2 gives no MySQL connection</source>
        <translation>%1：Qt SQL 驱动 %2 没有提供 MySQL 连接</translation>
    </message>
    <message>
        <location filename="../RecordSource.cpp" line="29"/>
        <source>%1: row %2 holds only &quot;%3&quot;, which looks like a title above the field names in row %4</source>
        <translation>%1：第 %2 行只有“%3”，看来是标题，字段名在第 %4 行</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="146"/>
        <source>%1: no row %2 to name the fields: the sheet&apos;s last row with a value is row %3</source>
        <translation>%1：没有第 %2 行可以写出字段名：工作表有值的最后一行是第 %3 行</translation>
    </message>
    <message>
        <location filename="../SheetSource.cpp" line="158"/>
        <source>%1: row %2 is empty; it should name the fields</source>
        <translation>%1：第 %2 行是空的；它应写出字段名</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="231"/>
        <source>%1 has only %2 rows: no row %3 to name the fields</source>
        <translation>%1 只有 %2 行：没有第 %3 行可以写出字段名</translation>
    </message>
    <message>
        <location filename="../CsvSource.cpp" line="242"/>
        <source>row %1 is blank; it must name the fields</source>
        <translation>第 %1 行是空行；它必须写出字段名</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="64"/>
        <source>an .xls workbook</source>
        <extracomment>Follows &quot;not&quot;, as in &quot;%1: not %2 (the file is no compound file)&quot;</extracomment>
        <translation>.xls 工作簿</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="133"/>
        <source>the workbook holds more than %1 strings, more than this program reads</source>
        <translation>工作簿中有超过 %1 个字符串，超出了本程序能读取的数目</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="138"/>
        <source>the workbook holds more than %1 characters of text, more than this program reads</source>
        <translation>工作簿中的文字超过 %1 个字符，超出了本程序能读取的数目</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="224"/>
        <source>%1: not %2 (the file is no compound file)</source>
        <translation>%1：不是 %2（该文件不是复合文档）</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="234"/>
        <location filename="../XlsSource.cpp" line="252"/>
        <source>%1: a workbook of Excel 95 or older, which this program does not read; save it as .xls (97-2003) or .xlsx</source>
        <translation>%1：这是 Excel 95 或更早版本的工作簿，本程序不能读取；请另存为 .xls（97-2003）或 .xlsx</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="238"/>
        <source>%1: not %2 (the compound file holds no workbook; another Office document, perhaps)</source>
        <translation>%1：不是 %2（该复合文档中没有工作簿，可能是别的 Office 文档）</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="247"/>
        <location filename="../XlsSource.cpp" line="257"/>
        <source>the workbook is damaged (its stream does not start a workbook)</source>
        <translation>工作簿已损坏（其数据流的开头不是工作簿）</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="274"/>
        <source>the workbook has more cell styles than it can hold</source>
        <translation>工作簿中的单元格样式超过了它能容纳的数目</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="316"/>
        <source>the workbook has a number format of more than %1 characters</source>
        <translation>工作簿中有一个数字格式超过了 %1 个字符</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="339"/>
        <source>the workbook lists more sheets than it can hold</source>
        <translation>工作簿列出的工作表超过了它能容纳的数目</translation>
    </message>
    <message>
        <location filename="../XlsSource.cpp" line="381"/>
        <source>the workbook is damaged (the sheet&apos;s records are missing)</source>
        <translation>工作簿已损坏（缺少该工作表的记录）</translation>
    </message>
    <message>
        <location filename="../BiffReader.cpp" line="15"/>
        <source>the workbook is damaged (a record is cut short)</source>
        <translation>工作簿已损坏（有一条记录不完整）</translation>
    </message>
    <message>
        <location filename="../BiffReader.cpp" line="50"/>
        <source>the workbook is damaged (a sheet starts past its end)</source>
        <translation>工作簿已损坏（有一个工作表的位置超出了它的末尾）</translation>
    </message>
    <message>
        <location filename="../CompoundFile.cpp" line="29"/>
        <source>%1: the file is damaged (%2)</source>
        <extracomment>%1 the file, %2 what is wrong in its container</extracomment>
        <translation>%1：文件已损坏（%2）</translation>
    </message>
    <message>
        <location filename="../CompoundFile.cpp" line="189"/>
        <source>the stream %1 is larger than the file</source>
        <translation>数据流 %1 比文件本身还大</translation>
    </message>
    <message>
        <location filename="../CompoundFile.cpp" line="229"/>
        <source>its allocation table is cut short</source>
        <translation>其分配表不完整</translation>
    </message>
    <message>
        <location filename="../CompoundFile.cpp" line="254"/>
        <location filename="../CompoundFile.cpp" line="285"/>
        <location filename="../CompoundFile.cpp" line="291"/>
        <source>the sectors of the stream %1 cannot be followed</source>
        <translation>数据流 %1 的扇区链接无法读通</translation>
    </message>
</context>
</TS>
