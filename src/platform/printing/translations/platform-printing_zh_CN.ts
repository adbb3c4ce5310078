<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Printing</name>
    <message>
        <location filename="../PrinterState.cpp" line="170"/>
        <source>Tray %1</source>
        <translation>纸盒 %1</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="172"/>
        <location filename="../PrinterState.cpp" line="173"/>
        <location filename="../PrinterState.cpp" line="174"/>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="175"/>
        <location filename="../PrinterState.cpp" line="176"/>
        <source>Manual feed</source>
        <translation>手动进纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="177"/>
        <location filename="../PrinterState.cpp" line="178"/>
        <source>Upper tray</source>
        <translation>上纸盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="179"/>
        <source>Middle tray</source>
        <translation>中纸盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="180"/>
        <location filename="../PrinterState.cpp" line="181"/>
        <source>Lower tray</source>
        <translation>下纸盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="182"/>
        <location filename="../PrinterState.cpp" line="183"/>
        <location filename="../PrinterState.cpp" line="184"/>
        <source>Multi-purpose tray</source>
        <translation>多功能纸盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="185"/>
        <source>Envelope feeder</source>
        <translation>信封进纸器</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="32"/>
        <source>the printer is offline</source>
        <translation>打印机脱机</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="33"/>
        <source>switch it on and check its cable or network</source>
        <translation>请打开打印机并检查电缆或网络</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="34"/>
        <source>the printer is switched off</source>
        <translation>打印机已关机</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="35"/>
        <source>switch it on</source>
        <translation>请打开打印机</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="36"/>
        <source>the printer does not answer</source>
        <translation>打印机没有响应</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="37"/>
        <source>check that it is on and connected</source>
        <translation>请检查打印机是否已打开并已连接</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="38"/>
        <source>connecting to the printer</source>
        <translation>正在连接打印机</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="39"/>
        <source>wait, or check that it is on and connected</source>
        <translation>请稍候，或检查打印机是否已打开并已连接</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="40"/>
        <source>out of paper</source>
        <translation>缺纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="41"/>
        <location filename="../PrinterState.cpp" line="43"/>
        <source>load paper</source>
        <translation>请装纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="42"/>
        <source>the printer waits for paper</source>
        <translation>打印机在等待装纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="44"/>
        <source>paper is low</source>
        <translation>纸张不多</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="45"/>
        <source>load more paper soon</source>
        <translation>请尽快补充纸张</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="46"/>
        <source>paper jam</source>
        <translation>卡纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="47"/>
        <source>clear the jammed paper</source>
        <translation>请取出卡住的纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="48"/>
        <source>toner is low</source>
        <translation>墨粉不足</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="49"/>
        <source>have a new toner cartridge ready</source>
        <translation>请备好新的墨粉盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="50"/>
        <source>out of toner</source>
        <translation>墨粉已用完</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="51"/>
        <source>replace the toner cartridge</source>
        <translation>请更换墨粉盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="52"/>
        <source>ink or toner is low</source>
        <translation>墨水或墨粉不足</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="53"/>
        <source>have a new cartridge ready</source>
        <translation>请备好新的墨盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="54"/>
        <source>out of ink or toner</source>
        <translation>墨水或墨粉已用完</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="55"/>
        <source>replace the cartridge</source>
        <translation>请更换墨盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="56"/>
        <source>a door of the printer is open</source>
        <translation>打印机的门开着</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="57"/>
        <location filename="../PrinterState.cpp" line="59"/>
        <source>close it</source>
        <translation>请关上</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="58"/>
        <source>a cover of the printer is open</source>
        <translation>打印机的盖子开着</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="60"/>
        <source>a paper tray is missing</source>
        <translation>缺少纸盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="61"/>
        <source>put the tray back</source>
        <translation>请装回纸盒</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="62"/>
        <source>the output tray is full</source>
        <translation>出纸盘已满</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="63"/>
        <source>take the printed sheets out</source>
        <translation>请取走打印好的纸</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="64"/>
        <source>the printer is paused</source>
        <translation>打印机已暂停</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="65"/>
        <source>resume it (cupsenable)</source>
        <translation>请恢复打印（cupsenable）</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="66"/>
        <source>the print server&apos;s disk is full</source>
        <translation>打印服务器的磁盘已满</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="67"/>
        <source>make room on it, or wait for the queue to empty</source>
        <translation>请腾出空间，或等队列中的作业打印完</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="69"/>
        <location filename="../PrinterState.cpp" line="119"/>
        <source>the print server lacks a filter for this printer</source>
        <translation>打印服务器缺少此打印机的过滤程序</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="70"/>
        <source>install the printer&apos;s driver again</source>
        <translation>请重新安装打印机驱动</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="71"/>
        <source>the printer reports a problem</source>
        <translation>打印机报告了问题</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="72"/>
        <source>look at the printer&apos;s panel</source>
        <translation>请查看打印机的面板</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="92"/>
        <location filename="../PrinterState.cpp" line="93"/>
        <source>still being received</source>
        <translation>仍在接收中</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="94"/>
        <source>the printer is stopped</source>
        <translation>打印机已停止</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="95"/>
        <source>the printer is partly stopped</source>
        <translation>打印机部分停止</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="96"/>
        <source>held until it is released</source>
        <translation>暂停，等待放行</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="97"/>
        <source>held for review</source>
        <translation>暂停，等待审核</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="99"/>
        <source>held until a password is given</source>
        <translation>暂停，等待输入密码</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="100"/>
        <source>cancelled by its owner</source>
        <translation>已由提交者取消</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="102"/>
        <source>cancelled by the printer&apos;s administrator</source>
        <translation>已由打印机管理员取消</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="103"/>
        <source>cancelled at the printer</source>
        <translation>已在打印机上取消</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="104"/>
        <location filename="../PrinterState.cpp" line="105"/>
        <source>aborted by the print server</source>
        <translation>已被打印服务器中止</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="106"/>
        <source>being stopped</source>
        <translation>正在停止</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="107"/>
        <source>completed with warnings</source>
        <translation>已完成，但有警告</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="108"/>
        <source>completed with errors</source>
        <translation>已完成，但有错误</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="110"/>
        <source>the print server cannot read the document</source>
        <translation>打印服务器无法读取文档</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="112"/>
        <source>the document cannot be printed</source>
        <translation>文档无法打印</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="114"/>
        <source>the printer does not take this kind of document</source>
        <translation>打印机不接受这种文档</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="116"/>
        <source>the printer&apos;s paper or supplies are not ready</source>
        <translation>打印机的纸张或耗材没有准备好</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="117"/>
        <source>it can be printed again</source>
        <translation>可以重新打印</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="133"/>
        <source>, </source>
        <comment>between reasons</comment>
        <translation>，</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="141"/>
        <source>the printer is stopped%1: enable it once it is ready (cupsenable %2)</source>
        <translation>打印机已停止%1：准备好后请在打印机设置中启用它（cupsenable %2）</translation>
    </message>
    <message>
        <location filename="../PrinterState.cpp" line="148"/>
        <source>the queue is not accepting jobs%1: let it take them again (cupsaccept %2)</source>
        <translation>队列不接受作业%1：请让它重新接受作业（cupsaccept %2）</translation>
    </message>
    <message>
        <location filename="../Printer.cpp" line="465"/>
        <source>The printer &quot;%1&quot; has no paper source &quot;%2&quot;</source>
        <translation>打印机“%1”没有纸张来源“%2”</translation>
    </message>
    <message>
        <location filename="../Printer.cpp" line="708"/>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
</TS>
