<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CalibrationDialog</name>
    <message>
        <location filename="../CalibrationDialog.cpp" line="106"/>
        <source>Calibrate the printer</source>
        <translation>校准打印机</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="110"/>
        <source>X from the paper&apos;s left edge,
Y from its top edge,
both to the centre of a cross.</source>
        <translation>从纸张左边量 X，
从纸张上边量 Y，
都量到十字的中心。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="118"/>
        <source>Step 1: print the calibration sheet on the printer to be calibrated. It has three crosses, A, B and C, each with where it should be.</source>
        <translation>第一步：在要校准的打印机上打印校准页。页上有三个十字 A、B、C，旁边写着它们应在的位置。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="128"/>
        <source>Printer s&amp;etup…</source>
        <translation>打印设置(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="139"/>
        <source>&amp;Print the calibration sheet</source>
        <translation>打印校准页(&amp;P)</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="151"/>
        <source>Step 2: with a ruler, measure the distance from each cross&apos;s centre to the paper&apos;s left edge (X) and top edge (Y) in millimetres; decimals are fine. Measure one cross at least; all three is most accurate.</source>
        <translation>第二步：用直尺量出每个十字的中心到纸张左边（X）和上边（Y）的距离，单位是毫米，可以带小数。至少量一个十字；量三个最准。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="158"/>
        <source>X (mm)</source>
        <translation>X（毫米）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="159"/>
        <source>Y (mm)</source>
        <translation>Y（毫米）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="163"/>
        <source>Cross &amp;%1 (should be at X %2, Y %3)</source>
        <translation>十字 &amp;%1（应在 X %2、Y %3）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="181"/>
        <source>&amp;Calculate</source>
        <translation>计算(&amp;J)</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="188"/>
        <source>&amp;Write to the layout</source>
        <translation>写入版式(&amp;W)</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="195"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="204"/>
        <source>Offsets now: X %1 mm, Y %2 mm</source>
        <translation>现在的偏移：X %1 毫米，Y %2 毫米</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="210"/>
        <source>Velmora&apos;s main window is running: when it closes it writes its own offsets back to the layout file, over the new ones written here. Close the main window before writing, or enter the new offsets in the main window after writing.</source>
        <translation>Velmora 主窗口正在运行：它关闭时会把它自己的偏移写回版式文件，盖掉这里写入的新偏移。请先关闭主窗口再写入，或者写入后把新的偏移填进主窗口。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="225"/>
        <source>Print to: %1</source>
        <translation>打印到：%1</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="238"/>
        <source>the main window&apos;s layout file</source>
        <translation>主窗口的版式文件</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="253"/>
        <source>The calibration sheet has gone to the printer; waiting for it to be printed…</source>
        <translation>校准页已交给打印机，正在等它打印完…</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="259"/>
        <source>The calibration sheet is printed, with offsets X %1 mm, Y %2 mm.</source>
        <translation>校准页已打印，用的偏移是 X %1 毫米，Y %2 毫米。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="279"/>
        <source>Cannot ask about the print jobs: %1</source>
        <translation>无法查询打印作业：%1</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="288"/>
        <source>The calibration sheet was not printed: job %1-%2 %3.</source>
        <translation>校准页没有打印出来：作业 %1-%2 %3。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="306"/>
        <source>Cross %1 needs both X and Y</source>
        <translation>十字 %1 要同时填写 X 和 Y</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="310"/>
        <source>&quot;%2&quot; of cross %1 is not a number of millimetres</source>
        <translation>十字 %1 的“%2”不是毫米数</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="329"/>
        <source>Old offsets: X %1 mm, Y %2 mm
New offsets: X %3 mm, Y %4 mm
Left after rounding to whole millimetres: X %5 mm, Y %6 mm (the lines come out this much to the right and down)</source>
        <translation>原来的偏移：X %1 毫米，Y %2 毫米
新的偏移：X %3 毫米，Y %4 毫米
取整到毫米后还差：X %5 毫米，Y %6 毫米（线条会偏右、偏下这么多）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="343"/>
        <source>Calculate the new offsets first</source>
        <translation>请先计算新的偏移</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="348"/>
        <source>Write all the same?</source>
        <translation>仍然写入吗？</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="352"/>
        <source>Write all the same</source>
        <translation>仍然写入</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="353"/>
        <source>Do not write</source>
        <translation>不写入</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="360"/>
        <source>Written to %1.</source>
        <translation>已写入 %1。</translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <location filename="../FileNames.cpp" line="14"/>
        <source>Cannot print to %1: it is %2, and printing would overwrite it</source>
        <translation>不能打印到 %1：它是%2，打印会把它覆盖</translation>
    </message>
</context>
<context>
    <name>HeaderRowBar</name>
    <message>
        <location filename="../HeaderRowBar.cpp" line="18"/>
        <source>&amp;Header row:</source>
        <translation>表头行(&amp;H)：</translation>
    </message>
    <message>
        <location filename="../HeaderRowBar.cpp" line="23"/>
        <source>The row that names the fields; the rows above it are no records. Changing it reads the data again.</source>
        <translation>写出字段名的行；它上面的行不算记录。改动后会重新读取数据。</translation>
    </message>
    <message>
        <location filename="../HeaderRowBar.cpp" line="40"/>
        <source>Row %1 is a title; the header is row %2</source>
        <translation>第 %1 行是标题，表头取第 %2 行</translation>
    </message>
</context>
<context>
    <name>LayoutCanvas</name>
    <message>
        <location filename="../LayoutCanvas.cpp" line="140"/>
        <source>X %1 mm, Y %2 mm</source>
        <translation>X %1 毫米，Y %2 毫米</translation>
    </message>
</context>
<context>
    <name>LayoutEditorPane</name>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="27"/>
        <source>&amp;Save layout</source>
        <translation>保存版式(&amp;S)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="28"/>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="29"/>
        <source>Re&amp;do</source>
        <translation>重做(&amp;D)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="30"/>
        <source>Show &amp;field names</source>
        <translation>显示字段名(&amp;F)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="88"/>
        <source>Changed, not saved</source>
        <translation>已修改，未保存</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="88"/>
        <source>Saved</source>
        <translation>已保存</translation>
    </message>
</context>
<context>
    <name>LinePanel</name>
    <message>
        <location filename="../LinePanel.cpp" line="32"/>
        <location filename="../LinePanel.cpp" line="36"/>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="37"/>
        <source>Print this li&amp;ne</source>
        <translation>打印此行(&amp;N)</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="40"/>
        <source>X (mm)</source>
        <translation>X（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="42"/>
        <source>Y (mm)</source>
        <translation>Y（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="44"/>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="46"/>
        <source>Click a field to insert it at the text&apos;s cursor</source>
        <translation>单击字段，把它插入到文字的光标处</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="48"/>
        <source>Fields</source>
        <translation>字段</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="51"/>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="54"/>
        <source>Offsets</source>
        <translation>偏移</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="57"/>
        <source>X offset (mm)</source>
        <translation>X 偏移（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="59"/>
        <source>Y offset (mm)</source>
        <translation>Y 偏移（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="113"/>
        <source>%1, %2 pt</source>
        <translation>%1，%2 磅</translation>
    </message>
</context>
<context>
    <name>MergePrintDialog</name>
    <message>
        <location filename="../MergePrintDialog.cpp" line="30"/>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="33"/>
        <source>Records to print</source>
        <translation>打印哪些记录</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="35"/>
        <source>&amp;All records (%1)</source>
        <translation>全部记录（%1 条）(&amp;A)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="38"/>
        <source>&amp;Selected records (%1)</source>
        <translation>所选记录（%1 条）(&amp;S)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="46"/>
        <source>Print to</source>
        <translation>打印到</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="52"/>
        <source>Printer s&amp;etup…</source>
        <translation>打印设置(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="64"/>
        <source>Print jobs</source>
        <translation>打印作业</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="67"/>
        <source>&amp;One job for all cards</source>
        <translation>所有卡片一个作业(&amp;O)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="69"/>
        <source>A &amp;job for each card, for printers fed by hand</source>
        <translation>每张卡片一个作业，用于手动送纸的打印机(&amp;J)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="76"/>
        <source>&amp;Copies of each card:</source>
        <translation>每张卡片打印份数(&amp;C)：</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="80"/>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="83"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MergeSettings</name>
    <message>
        <location filename="../MergeSettings.cpp" line="68"/>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>MergeWindow</name>
    <message>
        <location filename="../MergeWindow.cpp" line="70"/>
        <source>Velmora merge printing</source>
        <translation>Velmora 批量套打</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="90"/>
        <source>, </source>
        <comment>between numbers of lines</comment>
        <translation>、</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="91"/>
        <source>No lines enabled</source>
        <translation>没有启用的行</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="92"/>
        <source>Lines %1 enabled</source>
        <translation>启用第 %1 行</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="93"/>
        <source>%1; offset X %2 mm, Y %3 mm</source>
        <translation>%1；偏移 X %2 毫米，Y %3 毫米</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="198"/>
        <source>&amp;Layout</source>
        <translation>版式(&amp;L)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="201"/>
        <source>Lay the lines out over the card: drag them, or select one and set it beside the card</source>
        <translation>在卡片上排版：拖动各行，或选中一行在旁边设置</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="294"/>
        <source>The layout file was changed by another program. Read it again and lose the changes made here?</source>
        <translation>版式文件已被其他程序修改。要重新读取它，放弃这里所做的修改吗？</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="317"/>
        <source>&amp;Open data…</source>
        <translation>打开数据(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="318"/>
        <source>Opens a %1 data file; a file dropped on the window opens too</source>
        <translation>打开 %1 数据文件；也可以把文件拖到窗口里</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="324"/>
        <source>&amp;Print…</source>
        <translation>打印(&amp;P)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="326"/>
        <source>Prints all records or the selected ones, a card for each record</source>
        <translation>打印全部记录或所选记录，每条记录一张卡片</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="331"/>
        <source>&amp;Calibrate the printer…</source>
        <translation>校准打印机(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="333"/>
        <source>Prints a calibration sheet, measures the printer&apos;s offsets and writes them into Velmora&apos;s layout file</source>
        <translation>打印一张校准页，量出打印机的偏移，并写入 Velmora 的版式文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="352"/>
        <source>&amp;Reload</source>
        <translation>重新载入(&amp;R)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="354"/>
        <source>Reads the layout file again, after Velmora&apos;s main window has saved the layout</source>
        <translation>在 Velmora 主窗口保存版式之后，重新读取版式文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="364"/>
        <source>Open data</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="369"/>
        <source>Data files (%1)</source>
        <translation>数据文件 (%1)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="369"/>
        <location filename="../MergeWindow.cpp" line="463"/>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="394"/>
        <source>Fields: %1</source>
        <translation>字段：%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="394"/>
        <source>, </source>
        <comment>between names of fields</comment>
        <translation>，</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="412"/>
        <source>The layout itself (no data)</source>
        <translation>版式本身（没有数据）</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="417"/>
        <source>Record %1</source>
        <translation>第 %1 条记录</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="426"/>
        <source>%1 cannot be printed: %2</source>
        <translation>%1不能打印：%2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="433"/>
        <location filename="../MergeWindow.cpp" line="542"/>
        <source>No printer to print on</source>
        <translation>没有可用的打印机</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="451"/>
        <source>The last scan cannot be used: %1</source>
        <translation>上次的底图不能用：%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="458"/>
        <source>Open scan</source>
        <translation>打开底图</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="463"/>
        <source>Scans of cards (*.png *.jpg *.jpeg)</source>
        <translation>卡片扫描图 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="473"/>
        <source>Resolution of the scan</source>
        <translation>底图的分辨率</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="474"/>
        <source>This file does not say at what resolution it was scanned.
The scan&apos;s resolution (dots per inch):</source>
        <translation>这个文件没有记下扫描时的分辨率。
请输入扫描分辨率（每英寸点数）：</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="533"/>
        <source>No records to preview.</source>
        <translation>没有可预览的记录。</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="572"/>
        <source>the data file in use</source>
        <translation>正在使用的数据文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="574"/>
        <source>the scan under the preview</source>
        <translation>预览所用的底图</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="575"/>
        <source>the main window&apos;s layout file</source>
        <translation>主窗口的版式文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="580"/>
        <source>The layout has changes that are not saved. Read the layout file again and lose them?</source>
        <translation>版式有未保存的修改。要重新读取版式文件，放弃这些修改吗？</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="595"/>
        <source>%1 (no such file: the default layout is used)</source>
        <translation>%1（文件不存在，使用默认版式）</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="596"/>
        <source>Layout: %1
%2</source>
        <translation>版式：%1
%2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="607"/>
        <source>Reading %1 — %2</source>
        <translation>正在读取 %1 — %2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="623"/>
        <source>Open a data file (%1), or drop one on the window.</source>
        <translation>请打开数据文件（%1），或把文件拖到窗口里。</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="625"/>
        <source>%1 could not be read</source>
        <translation>%1 读取失败</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="627"/>
        <source>Reading %1: %2 record(s) so far…</source>
        <translation>正在读取 %1：已读 %2 条记录…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="630"/>
        <source>%1: %2 record(s), being checked against the new layout…</source>
        <translation>%1：共 %2 条记录，正在按新的版式检查…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="632"/>
        <source>%1: %2 record(s)</source>
        <translation>%1：共 %2 条记录</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="636"/>
        <source>, %1 of them bad</source>
        <translation>，其中 %1 条有误</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="642"/>
        <source>Bad records cannot be printed; the first is </source>
        <translation>有误的记录不能打印，第一条是 </translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="653"/>
        <source>The layout has changes that are not saved. Save them?</source>
        <translation>版式有未保存的修改。要保存吗？</translation>
    </message>
</context>
<context>
    <name>PreviewPane</name>
    <message>
        <location filename="../PreviewPane.cpp" line="94"/>
        <source>Scan of the &amp;blank card…</source>
        <translation>打开底图(&amp;B)…</translation>
    </message>
    <message>
        <location filename="../PreviewPane.cpp" line="96"/>
        <source>Chooses a scan of the blank card (PNG or JPEG) for the preview to be drawn over</source>
        <translation>选择空白卡片的扫描图（PNG 或 JPEG），预览画在它上面</translation>
    </message>
    <message>
        <location filename="../PreviewPane.cpp" line="101"/>
        <source>&amp;Fit</source>
        <translation>适合窗口(&amp;F)</translation>
    </message>
    <message>
        <location filename="../PreviewPane.cpp" line="106"/>
        <source>&amp;Actual size</source>
        <translation>100%(&amp;A)</translation>
    </message>
    <message>
        <location filename="../PreviewPane.cpp" line="107"/>
        <source>The card at its actual size</source>
        <translation>卡片的实际大小</translation>
    </message>
    <message>
        <location filename="../PreviewPane.cpp" line="136"/>
        <source>Once data is open, the selected record&apos;s card shows here.</source>
        <translation>打开数据后，这里显示所选记录的卡片。</translation>
    </message>
    <message>
        <location filename="../PreviewPane.cpp" line="224"/>
        <source>This card cannot be printed: %1</source>
        <translation>这张卡片不能打印：%1</translation>
    </message>
</context>
<context>
    <name>PrintProgressDialog</name>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="36"/>
        <source>Printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="62"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="86"/>
        <source>Printed %1 / %2 cards</source>
        <translation>已打印 %1 / %2 张</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="90"/>
        <source>Starting…</source>
        <translation>正在开始…</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="95"/>
        <source>%1 cards a second, sending the print job…</source>
        <translation>每秒 %1 张，正在送出打印作业…</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="100"/>
        <source>%1 cards a second, about %2 s to go</source>
        <translation>每秒 %1 张，还需约 %2 秒</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="112"/>
        <source>%1 cards a second on average</source>
        <translation>平均每秒 %1 张</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="118"/>
        <source>Printing failed: %1
The %2 cards before the error were sent; the other %3 were not printed.</source>
        <translation>打印失败：%1
出错前的 %2 张已送出，其余 %3 张没有打印。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="122"/>
        <source>Cancelled: the %1 cards before the cancel were sent; the other %2 were not printed.</source>
        <translation>已取消：取消前的 %1 张已送出，其余 %2 张没有打印。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="126"/>
        <source>Printed %1 cards in %2 s.</source>
        <translation>已打印 %1 张，用时 %2 秒。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="131"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="133"/>
        <source>Printing ended</source>
        <translation>打印结束</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="163"/>
        <source>Cannot ask about the print jobs: %1</source>
        <translation>无法查询打印作业：%1</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="168"/>
        <source>Job %1-%2: %3</source>
        <translation>作业 %1-%2：%3</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="181"/>
        <source>Cancelling…</source>
        <translation>正在取消…</translation>
    </message>
</context>
</TS>
