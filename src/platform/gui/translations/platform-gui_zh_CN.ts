<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>PrintJob</name>
    <message>
        <location filename="../PrintJob.cpp" line="12"/>
        <source>sent</source>
        <translation>已送出</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="14"/>
        <source>printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="16"/>
        <source>printed</source>
        <translation>已打印</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="18"/>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="20"/>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="22"/>
        <source>aborted</source>
        <translation>已中止</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="24"/>
        <source>ended</source>
        <translation>已结束</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="33"/>
        <source>held</source>
        <translation>暂缓打印</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="34"/>
        <source>held: %1</source>
        <translation>暂缓打印：%1</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="36"/>
        <source>the server keeps no record of how</source>
        <translation>服务器没有记下结果</translation>
    </message>
    <message>
        <location filename="../PrintJob.cpp" line="39"/>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
</TS>
