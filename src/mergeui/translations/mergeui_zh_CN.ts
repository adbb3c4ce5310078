<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CalibrationDialog</name>
    <message>
        <location filename="../CalibrationDialog.cpp" line="108"/>
        <source>Calibrate the printer</source>
        <translation>校准打印机</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="112"/>
        <source>X from the paper&apos;s left edge,
Y from its top edge,
both to the centre of a cross.</source>
        <translation>从纸张左边量 X，
从纸张上边量 Y，
都量到十字的中心。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="120"/>
        <source>Step 1: print the calibration sheet on the printer to be calibrated. It has three crosses, A, B and C, each with where it should be.</source>
        <translation>第一步：在要校准的打印机上打印校准页。页上有三个十字 A、B、C，旁边写着它们应在的位置。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="130"/>
        <source>Printer s&amp;etup…</source>
        <translation>打印设置(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="141"/>
        <source>&amp;Print the calibration sheet</source>
        <translation>打印校准页(&amp;P)</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="153"/>
        <source>Step 2: with a ruler, measure the distance from each cross&apos;s centre to the paper&apos;s left edge (X) and top edge (Y) in millimetres; decimals are fine. Measure one cross at least; all three is most accurate.</source>
        <translation>第二步：用直尺量出每个十字的中心到纸张左边（X）和上边（Y）的距离，单位是毫米，可以带小数。至少量一个十字；量三个最准。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="160"/>
        <source>X (mm)</source>
        <translation>X（毫米）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="161"/>
        <source>Y (mm)</source>
        <translation>Y（毫米）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="165"/>
        <source>Cross &amp;%1 (should be at X %2, Y %3)</source>
        <translation>十字 &amp;%1（应在 X %2、Y %3）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="183"/>
        <source>&amp;Calculate</source>
        <translation>计算(&amp;J)</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="190"/>
        <source>&amp;Write to the layout</source>
        <translation>写入版式(&amp;W)</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="197"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="206"/>
        <source>Offsets now: X %1 mm, Y %2 mm</source>
        <translation>现在的偏移：X %1 毫米，Y %2 毫米</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="212"/>
        <source>Velmora&apos;s main window is running: when it closes it writes its own offsets back to the layout file, over the new ones written here. Close the main window before writing, or enter the new offsets in the main window after writing.</source>
        <translation>Velmora 主窗口正在运行：它关闭时会把它自己的偏移写回版式文件，盖掉这里写入的新偏移。请先关闭主窗口再写入，或者写入后把新的偏移填进主窗口。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="227"/>
        <source>Print to: %1</source>
        <translation>打印到：%1</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="240"/>
        <source>the main window&apos;s layout file</source>
        <translation>主窗口的版式文件</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="255"/>
        <source>The calibration sheet has gone to the printer; waiting for it to be printed…</source>
        <translation>校准页已交给打印机，正在等它打印完…</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="261"/>
        <source>The calibration sheet is printed, with offsets X %1 mm, Y %2 mm.</source>
        <translation>校准页已打印，用的偏移是 X %1 毫米，Y %2 毫米。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="281"/>
        <source>Cannot ask about the print jobs: %1</source>
        <translation>无法查询打印作业：%1</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="290"/>
        <source>The calibration sheet was not printed: job %1-%2 %3.</source>
        <translation>校准页没有打印出来：作业 %1-%2 %3。</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="308"/>
        <source>Cross %1 needs both X and Y</source>
        <translation>十字 %1 要同时填写 X 和 Y</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="312"/>
        <source>&quot;%2&quot; of cross %1 is not a number of millimetres</source>
        <translation>十字 %1 的“%2”不是毫米数</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="331"/>
        <source>Old offsets: X %1 mm, Y %2 mm
New offsets: X %3 mm, Y %4 mm
Left after rounding to whole millimetres: X %5 mm, Y %6 mm (the lines come out this much to the right and down)</source>
        <translation>原来的偏移：X %1 毫米，Y %2 毫米
新的偏移：X %3 毫米，Y %4 毫米
取整到毫米后还差：X %5 毫米，Y %6 毫米（各行文字会偏右、偏下这么多）</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="345"/>
        <source>Calculate the new offsets first</source>
        <translation>请先计算新的偏移</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="350"/>
        <source>Write all the same?</source>
        <translation>仍然写入吗？</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="354"/>
        <source>Write all the same</source>
        <translation>仍然写入</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="355"/>
        <source>Do not write</source>
        <translation>不写入</translation>
    </message>
    <message>
        <location filename="../CalibrationDialog.cpp" line="363"/>
        <source>Written to %1.</source>
        <translation>已写入 %1。</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <location filename="../DatabaseDialog.cpp" line="115"/>
        <source>query</source>
        <translation>查询</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="91"/>
        <location filename="../DatabaseDialog.cpp" line="122"/>
        <source>Open a database</source>
        <translation>打开数据库</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="126"/>
        <source>SQLite file</source>
        <translation>SQLite 文件</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="127"/>
        <source>PostgreSQL server</source>
        <translation>PostgreSQL 服务器</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="129"/>
        <source>&amp;Driver:</source>
        <translation>驱动(&amp;D)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="137"/>
        <source>The database file</source>
        <translation>数据库文件</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="138"/>
        <source>&amp;Browse…</source>
        <translation>浏览(&amp;B)…</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="142"/>
        <source>Open a database file</source>
        <translation>打开数据库文件</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="143"/>
        <source>SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)</source>
        <translation>SQLite 数据库 (*.db *.sqlite *.sqlite3);;所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="155"/>
        <source>A host name, or the folder of the server&apos;s socket</source>
        <translation>主机名，或服务器套接字所在的文件夹</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="158"/>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="161"/>
        <source>&amp;Server:</source>
        <translation>服务器(&amp;S)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="162"/>
        <source>P&amp;ort:</source>
        <translation>端口(&amp;O)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="163"/>
        <source>D&amp;atabase:</source>
        <translation>数据库(&amp;A)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="164"/>
        <source>&amp;User:</source>
        <translation>用户(&amp;U)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="171"/>
        <source>&amp;Connect and list the tables</source>
        <translation>连接并列出表(&amp;C)</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="179"/>
        <source>&amp;Table:</source>
        <translation>表(&amp;T)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="183"/>
        <source>&amp;Query:</source>
        <translation>查询(&amp;Q)：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="92"/>
        <source>The server asks for the password of %1:</source>
        <translation>服务器要求输入 %1 的密码：</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="280"/>
        <source>Choose a table or write a query.</source>
        <translation>请选择一个表，或写一条查询。</translation>
    </message>
    <message>
        <location filename="../DatabaseDialog.cpp" line="128"/>
        <source>MySQL/MariaDB server</source>
        <translation>MySQL/MariaDB 服务器</translation>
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
    <name>ItemPanel</name>
    <message>
        <location filename="../ItemPanel.cpp" line="59"/>
        <source>Item</source>
        <translation>项目</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="62"/>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="64"/>
        <source>X (mm)</source>
        <translation>X（毫米）</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="66"/>
        <source>Y (mm)</source>
        <translation>Y（毫米）</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="68"/>
        <source>Width (mm)</source>
        <translation>宽度（毫米）</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="70"/>
        <source>Height (mm)</source>
        <translation>高度（毫米）</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="72"/>
        <source>The value coded, or the picture&apos;s file beside the data, with fields such as {ID}</source>
        <translation>编码的内容，或数据文件旁的图片文件，可含字段，如 {学号}</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="74"/>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="78"/>
        <source>How much of the code may be lost and still read: L the least, H the most</source>
        <translation>码被污损多少仍可读出：L 最少，H 最多</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="80"/>
        <source>Error correction</source>
        <translation>纠错级别</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="82"/>
        <source>Fit: all of the picture</source>
        <translation>适应：显示整张图片</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="83"/>
        <source>Fill: the whole box</source>
        <translation>填充：铺满整个框</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="84"/>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="130"/>
        <source>QR code</source>
        <translation>二维码</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="136"/>
        <source>Photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="137"/>
        <source>%1 (item %2)</source>
        <translation>%1（项目 %2）</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="160"/>
        <source>&quot;%1&quot; is not a number of millimetres</source>
        <translation>“%1”不是毫米数</translation>
    </message>
    <message>
        <location filename="../ItemPanel.cpp" line="162"/>
        <source>A width or height must be more than 0 mm, not %1</source>
        <translation>宽度和高度须大于 0 毫米，不能是 %1</translation>
    </message>
</context>
<context>
    <name>LayoutCanvas</name>
    <message>
        <location filename="../LayoutCanvas.cpp" line="185"/>
        <source>QR</source>
        <translation>二维码</translation>
    </message>
    <message>
        <location filename="../LayoutCanvas.cpp" line="191"/>
        <source>Photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <location filename="../LayoutCanvas.cpp" line="259"/>
        <source>X %1 mm, Y %2 mm, %3 x %4 mm</source>
        <translation>X %1 毫米，Y %2 毫米，%3 × %4 毫米</translation>
    </message>
    <message>
        <location filename="../LayoutCanvas.cpp" line="263"/>
        <source>X %1 mm, box %2 mm wide</source>
        <translation>X %1 毫米，框宽 %2 毫米</translation>
    </message>
    <message>
        <location filename="../LayoutCanvas.cpp" line="268"/>
        <source>X %1 mm, Y %2 mm</source>
        <translation>X %1 毫米，Y %2 毫米</translation>
    </message>
</context>
<context>
    <name>LayoutEditorPane</name>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="32"/>
        <source>Open la&amp;yout…</source>
        <translation>打开版式(&amp;Y)…</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="33"/>
        <source>Opens another layout file; the arrow lists the recent ones</source>
        <translation>打开另一个版式文件；箭头列出最近用过的版式</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="38"/>
        <source>Save layou&amp;t as…</source>
        <translation>版式另存为(&amp;T)…</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="41"/>
        <source>&amp;Save layout</source>
        <translation>保存版式(&amp;S)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="42"/>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="43"/>
        <source>Re&amp;do</source>
        <translation>重做(&amp;D)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="44"/>
        <source>Show &amp;field names</source>
        <translation>显示字段名(&amp;F)</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="139"/>
        <source>Changed, not saved</source>
        <translation>已修改，未保存</translation>
    </message>
    <message>
        <location filename="../LayoutEditorPane.cpp" line="139"/>
        <source>Saved</source>
        <translation>已保存</translation>
    </message>
</context>
<context>
    <name>LinePanel</name>
    <message>
        <location filename="../LinePanel.cpp" line="51"/>
        <location filename="../LinePanel.cpp" line="55"/>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="56"/>
        <source>Print this li&amp;ne</source>
        <translation>打印此行(&amp;N)</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="59"/>
        <source>X (mm)</source>
        <translation>X（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="61"/>
        <source>Y (mm)</source>
        <translation>Y（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="63"/>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="65"/>
        <source>Click a field to insert it at the text&apos;s cursor, or drag it onto the text or onto a line of the card</source>
        <translation>单击字段，把它插入到文字的光标处；也可以把它拖到文字里，或拖到卡片上的某一行</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="68"/>
        <source>Fields</source>
        <translation>字段</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="71"/>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="74"/>
        <source>Box</source>
        <translation>框</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="77"/>
        <source>Leave empty for a line without a box</source>
        <translation>留空表示此行没有框</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="78"/>
        <source>Width (mm)</source>
        <translation>宽度（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="80"/>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="81"/>
        <source>Centre</source>
        <translation>居中</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="82"/>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="83"/>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="85"/>
        <source>Do not shrink</source>
        <translation>不缩放</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="86"/>
        <source>Shrink to fit</source>
        <translation>缩小以适应</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="87"/>
        <source>Fit</source>
        <translation>适应</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="89"/>
        <source>Least size (pt)</source>
        <translation>最小字号（磅）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="92"/>
        <source>Offsets</source>
        <translation>偏移</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="95"/>
        <source>X offset (mm)</source>
        <translation>X 偏移（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="97"/>
        <source>Y offset (mm)</source>
        <translation>Y 偏移（毫米）</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="99"/>
        <source>Print &amp;in the fonts&apos; colours</source>
        <translation>按字体颜色打印(&amp;I)</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="101"/>
        <source>Off: every line prints in dark green</source>
        <translation>不勾选时，各行都按深绿色打印</translation>
    </message>
    <message>
        <location filename="../LinePanel.cpp" line="160"/>
        <source>%1, %2 pt</source>
        <translation>%1，%2 磅</translation>
    </message>
</context>
<context>
    <name>MergePrintDialog</name>
    <message>
        <location filename="../MergePrintDialog.cpp" line="32"/>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="35"/>
        <source>Records to print</source>
        <translation>打印哪些记录</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="37"/>
        <source>&amp;All records (%1)</source>
        <translation>全部记录（%1 条）(&amp;A)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="40"/>
        <source>&amp;Selected records (%1)</source>
        <translation>所选记录（%1 条）(&amp;S)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="48"/>
        <source>Print to</source>
        <translation>打印到</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="62"/>
        <source>Printer s&amp;etup…</source>
        <translation>打印设置(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="75"/>
        <source>Paper:</source>
        <translation>纸张：</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="97"/>
        <source>Print jobs</source>
        <translation>打印作业</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="100"/>
        <source>&amp;One job for all cards</source>
        <translation>所有卡片一个作业(&amp;O)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="102"/>
        <source>A &amp;job for each card, for printers fed by hand</source>
        <translation>每张卡片一个作业，用于手动送纸的打印机(&amp;J)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="109"/>
        <source>&amp;Copies of each card:</source>
        <translation>每张卡片打印份数(&amp;C)：</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="117"/>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="120"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="111"/>
        <source>S&amp;tart at place:</source>
        <translation>起始位置(&amp;T)：</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="79"/>
        <source>Pape&amp;r source:</source>
        <translation>纸张来源(&amp;R)：</translation>
    </message>
    <message>
        <location filename="../MergePrintDialog.cpp" line="176"/>
        <source> of %1 on the sheet</source>
        <translation> / 版纸共 %1 个位置</translation>
    </message>
</context>
<context>
    <name>MergeSettings</name>
    <message>
        <location filename="../MergeSettings.cpp" line="179"/>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>MergeWindow</name>
    <message>
        <location filename="../MergeWindow.cpp" line="74"/>
        <source>Velmora merge printing</source>
        <translation>Velmora 批量套打</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="94"/>
        <source>, </source>
        <comment>between numbers of lines</comment>
        <translation>、</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="95"/>
        <source>No lines enabled</source>
        <translation>没有启用的行</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="96"/>
        <source>Lines %1 enabled</source>
        <translation>启用第 %1 行</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="97"/>
        <source>%1; offset X %2 mm, Y %3 mm</source>
        <translation>%1；偏移 X %2 毫米，Y %3 毫米</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="203"/>
        <source>&amp;Layout</source>
        <translation>版式(&amp;L)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="206"/>
        <source>Lay the lines out over the card: drag them, or select one and set it beside the card</source>
        <translation>在卡片上排版：拖动各行，或选中一行在旁边设置</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="209"/>
        <source>Scan resolut&amp;ion…</source>
        <translation>底图分辨率(&amp;I)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="210"/>
        <source>Gives the resolution the scan of the card was made at</source>
        <translation>指定卡片底图扫描时的分辨率</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="320"/>
        <source>The layout file was changed by another program. Read it again and lose the changes made here?</source>
        <translation>版式文件已被其他程序修改。要重新读取它，放弃这里所做的修改吗？</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="343"/>
        <source>&amp;Open data…</source>
        <translation>打开数据(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="344"/>
        <source>Opens a %1 data file; a file dropped on the window opens too</source>
        <translation>打开 %1 数据文件；也可以把文件拖到窗口里</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="368"/>
        <source>&amp;Print…</source>
        <translation>打印(&amp;P)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="370"/>
        <source>Prints all records or the selected ones, a card for each record</source>
        <translation>打印全部记录或所选记录，每条记录一张卡片</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="376"/>
        <source>Reprin&amp;t selected…</source>
        <translation>重打选中的记录(&amp;T)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="378"/>
        <source>Prints the records selected in the table again: a jammed card, or those that did not come out</source>
        <translation>再次打印表格中选中的记录：卡纸的那张，或没有打印出来的那些</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="360"/>
        <source>Rec&amp;ent data</source>
        <translation>最近的数据(&amp;E)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="361"/>
        <source>Opens one of the data files opened last</source>
        <translation>打开最近用过的一个数据文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="392"/>
        <source>&amp;Calibrate the printer…</source>
        <translation>校准打印机(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="394"/>
        <source>Prints a calibration sheet, measures the printer&apos;s offsets and writes them into Velmora&apos;s layout file</source>
        <translation>打印一张校准页，量出打印机的偏移，并写入 Velmora 的版式文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="413"/>
        <source>&amp;Reload</source>
        <translation>重新载入(&amp;R)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="415"/>
        <source>Reads the layout file again, after Velmora&apos;s main window has saved the layout</source>
        <translation>在 Velmora 主窗口保存版式之后，重新读取版式文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="425"/>
        <source>Open data</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="430"/>
        <source>Data files (%1)</source>
        <translation>数据文件 (%1)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="430"/>
        <location filename="../MergeWindow.cpp" line="645"/>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="533"/>
        <source>Fields: %1</source>
        <translation>字段：%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="533"/>
        <source>, </source>
        <comment>between names of fields</comment>
        <translation>，</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="551"/>
        <source>The layout itself (no data)</source>
        <translation>版式本身（没有数据）</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="556"/>
        <source>Record %1</source>
        <translation>第 %1 条记录</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="571"/>
        <source>%1 cannot be printed: %2</source>
        <translation>%1不能打印：%2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="604"/>
        <location filename="../MergeWindow.cpp" line="757"/>
        <source>No printer to print on</source>
        <translation>没有可用的打印机</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="633"/>
        <source>The last scan cannot be used: %1</source>
        <translation>上次的底图不能用：%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="640"/>
        <source>Open scan</source>
        <translation>打开底图</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="645"/>
        <source>Scans of cards (*.png *.jpg *.jpeg)</source>
        <translation>卡片扫描图 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="662"/>
        <source>Resolution of the scan</source>
        <translation>底图的分辨率</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="659"/>
        <source>Choose a scan of the blank card first</source>
        <translation>请先选择空白卡片的底图</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="663"/>
        <source>The resolution %1 was scanned at (dots per inch):</source>
        <translation>%1 扫描时的分辨率（每英寸点数）：</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="736"/>
        <source>No records to preview.</source>
        <translation>没有可预览的记录。</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="748"/>
        <source>Select the records to print again in the table first</source>
        <translation>请先在表格中选中要重打的记录</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="689"/>
        <source>%1 does not say at what resolution it was scanned: it is laid to fit the paper, at %2 dpi. Scan resolution… gives its own.</source>
        <translation>%1 没有注明扫描分辨率：已按纸张大小摆放，为 %2 dpi。用“底图分辨率…”可以指定它的分辨率。</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="350"/>
        <source>Open a database… (&amp;K)</source>
        <translation>打开数据库(&amp;K)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="921"/>
        <source>The printer takes no jobs now:
%1</source>
        <translation>打印机现在不接受作业：
%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="925"/>
        <source>%1
The cards would wait in the print queue until the printer is enabled. Send them anyway?</source>
        <translation>%1
这些卡片会在打印队列里等到打印机启用为止。仍然送出吗？</translation>
    </message>
    <message numerus="yes">
        <location filename="../MergeWindow.cpp" line="943"/>
        <source>%n record(s) to print have warnings; the first is
%1
Print them anyway?</source>
        <translation>
            <numerusform>要打印的记录中有 %n 条有警告，第一条是
%1
仍然打印吗？</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="955"/>
        <source>the data file in use</source>
        <translation>正在使用的数据文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="957"/>
        <source>the scan under the preview</source>
        <translation>预览所用的底图</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="958"/>
        <source>the main window&apos;s layout file</source>
        <translation>主窗口的版式文件</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="963"/>
        <source>The layout has changes that are not saved. Read the layout file again and lose them?</source>
        <translation>版式有未保存的修改。要重新读取版式文件，放弃这些修改吗？</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="975"/>
        <source>The layout has changes that are not saved. Open another layout and lose them?</source>
        <translation>版式有未保存的修改。要打开另一个版式，放弃这些修改吗？</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1012"/>
        <source>Open layout</source>
        <translation>打开版式</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1013"/>
        <location filename="../MergeWindow.cpp" line="1022"/>
        <source>Layouts (*.ini);;All files (*)</source>
        <translation>版式 (*.ini);;所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1021"/>
        <source>Save layout as</source>
        <translation>版式另存为</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1034"/>
        <source>%1 (no such file: the default layout is used)</source>
        <translation>%1（文件不存在，使用默认版式）</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1035"/>
        <source>Layout: %1
%2</source>
        <translation>版式：%1
%2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1053"/>
        <source>Reading %1 — %2</source>
        <translation>正在读取 %1 — %2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1078"/>
        <source>Open a data file (%1), or drop one on the window.</source>
        <translation>请打开数据文件（%1），或把文件拖到窗口里。</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1080"/>
        <source>%1 could not be read</source>
        <translation>%1 读取失败</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1082"/>
        <source>Reading %1: %2 record(s) so far…</source>
        <translation>正在读取 %1：已读 %2 条记录…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1085"/>
        <source>%1: %2 record(s), being checked against the new layout…</source>
        <translation>%1：共 %2 条记录，正在按新的版式检查…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1087"/>
        <source>%1: %2 record(s)</source>
        <translation>%1：共 %2 条记录</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1091"/>
        <source>, %1 of them bad</source>
        <translation>，其中 %1 条有误</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1093"/>
        <source>, %1 with warnings</source>
        <translation>，其中 %1 条有警告</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1099"/>
        <source>Bad records cannot be printed; the first is </source>
        <translation>有误的记录不能打印，第一条是 </translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1110"/>
        <source>The layout has changes that are not saved. Save them?</source>
        <translation>版式有未保存的修改。要保存吗？</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="589"/>
        <source>Record %1 cannot be printed: %2</source>
        <translation>第 %1 条记录不能打印：%2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="593"/>
        <source>Record %1, on sheet %2 (records %3 to %4)</source>
        <translation>第 %1 条记录，在第 %2 张版纸上（第 %3 至 %4 条记录）</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="1072"/>
        <source>%1, sheet %2</source>
        <translation>%1，工作表 %2</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="385"/>
        <source>Print r&amp;uns…</source>
        <translation>打印记录(&amp;U)…</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="386"/>
        <source>The print runs so far, and what came of each; one whose records did not all come out can be continued</source>
        <translation>至今的各次打印及其结果；记录没有全部打出的一次可以继续打印</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="877"/>
        <source>The data file of that print is no longer there:
%1</source>
        <translation>那次打印的数据文件已不在：
%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="881"/>
        <source>The layout file of that print is no longer there:
%1</source>
        <translation>那次打印的布局文件已不在：
%1</translation>
    </message>
    <message>
        <location filename="../MergeWindow.cpp" line="353"/>
        <source>Reads the records from a table or a query of an SQLite file, a PostgreSQL or a MySQL/MariaDB server</source>
        <translation>从 SQLite 文件、PostgreSQL 或 MySQL/MariaDB 服务器的表或查询读取记录</translation>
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
        <location filename="../PreviewPane.cpp" line="238"/>
        <source>This card cannot be printed: %1</source>
        <translation>这张卡片不能打印：%1</translation>
    </message>
</context>
<context>
    <name>PrintJournalDialog</name>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="20"/>
        <source>Print runs</source>
        <translation>打印记录</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="35"/>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="35"/>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="35"/>
        <source>Printer</source>
        <translation>打印机</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="35"/>
        <source>Records</source>
        <translation>记录</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="35"/>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="59"/>
        <source>&amp;Continue printing</source>
        <translation>继续打印(&amp;C)</translation>
    </message>
    <message>
        <location filename="../PrintJournalDialog.cpp" line="62"/>
        <source>Opens the run&apos;s data and layout and selects the records that did not come out</source>
        <translation>打开那次打印的数据和布局，并选中没有打出的记录</translation>
    </message>
</context>
<context>
    <name>PrintProgressDialog</name>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="42"/>
        <source>Printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="90"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="75"/>
        <source>Cancel the &amp;queued jobs</source>
        <translation>取消排队的作业(&amp;Q)</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="142"/>
        <source>Printing failed: %1
The %2 cards before the error were sent; the other %3 were not printed.</source>
        <translation>打印失败：%1
出错前的 %2 张已送出，其余 %3 张没有打印。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="150"/>
        <source>Cancelled: the %1 cards before the cancel were sent; the other %2 were not printed.</source>
        <translation>已取消：取消前的 %1 张已送出，其余 %2 张没有打印。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="159"/>
        <source>Printed %1 cards in %2 s.</source>
        <translation>已打印 %1 张，用时 %2 秒。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="162"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="164"/>
        <source>Printing ended</source>
        <translation>打印结束</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="120"/>
        <source>Sending %1 / %2 cards</source>
        <translation>正在送出 %1 / %2 张</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="138"/>
        <source>Printed %1 / %2 cards</source>
        <translation>已打印 %1 / %2 张</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="139"/>
        <source>Sent %1 / %2 cards</source>
        <translation>已送出 %1 / %2 张</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="243"/>
        <source>Cannot ask about the print jobs: %1</source>
        <translation>无法查询打印作业：%1</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="248"/>
        <source>Job %1-%2: %3</source>
        <translation>作业 %1-%2：%3</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="146"/>
        <source>Cancelled: the %1 cards before the cancel were sent and their jobs are being cancelled; the other %2 were not sent.</source>
        <translation>已取消：取消前送出的 %1 张的作业正在取消，其余 %2 张没有送出。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="266"/>
        <source>Cancelling…</source>
        <translation>正在取消…</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="156"/>
        <source>Sent %1 cards to the print server in %2 s.</source>
        <translation>已送出 %1 张给打印服务器，用时 %2 秒。</translation>
    </message>
    <message>
        <location filename="../PrintProgressDialog.cpp" line="230"/>
        <source>C&amp;ontinue from record %1</source>
        <translation>从第 %1 条继续(&amp;O)</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <location filename="../TimeLeft.cpp" line="9"/>
        <source>Starting…</source>
        <translation>正在开始…</translation>
    </message>
    <message>
        <location filename="../TimeLeft.cpp" line="11"/>
        <source>Sending the print job…</source>
        <translation>正在送出打印作业…</translation>
    </message>
    <message>
        <location filename="../TimeLeft.cpp" line="14"/>
        <source>Less than a minute left</source>
        <translation>还需不到 1 分钟</translation>
    </message>
    <message numerus="yes">
        <location filename="../TimeLeft.cpp" line="18"/>
        <source>About %n minute(s) left</source>
        <translation>
            <numerusform>还需约 %n 分钟</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../TimeLeft.cpp" line="20"/>
        <source>About %1 h %2 min left</source>
        <translation>还需约 %1 小时 %2 分钟</translation>
    </message>
</context>
</TS>
