<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Dialog</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入通道复制</source>
        <translation>INCH COPE</translation>
    </message>
    <message>
        <source>输出通道复制</source>
        <translation>OUTCH COPY</translation>
    </message>
    <message>
        <source>图示均衡</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delayed</translation>
    </message>
    <message>
        <source>压限器</source>
        <translation>Compressor</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>复制对象</source>
        <translation>Copy Object</translation>
    </message>
    <message>
        <source>粘贴目标</source>
        <translation>Paste Target</translation>
    </message>
    <message>
        <source>Input A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 成功</source>
        <translation>Succeed</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brindle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessel DAREVI DSP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sable Files(*.sbl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>联调</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>CH1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>39℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扬声器驱动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>70V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1, 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>延时(ms)</source>
        <translation>Delay(ms)</translation>
    </message>
    <message>
        <source>压限器</source>
        <translation>COMP</translation>
    </message>
    <message>
        <source>开</source>
        <translation>ON</translation>
    </message>
    <message>
        <source> 限副值：</source>
        <translation>Limit Level:</translation>
    </message>
    <message>
        <source>限副值：</source>
        <translation>Limit Level:</translation>
    </message>
    <message>
        <source>   比例：</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>启动时间：</source>
        <translation>Attack Time:</translation>
    </message>
    <message>
        <source>恢复时间：</source>
        <translation>Release Time;</translation>
    </message>
</context>
<context>
    <name>gateWindows</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Nosie Gate： </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B Nosie Gate： </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C Nosie Gate： </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D Nosie Gate： </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>压缩阈值</source>
        <translation>LimitLevel</translation>
    </message>
    <message>
        <source>启动时间</source>
        <translation>Attack Time</translation>
    </message>
    <message>
        <source>释放时间</source>
        <translation>Release Time</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>(未连接)</source>
        <translation>(Disconnet)</translation>
    </message>
    <message>
        <source>(串口-%1)</source>
        <translation>(Serial port-%1)</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>限副值：</source>
        <translation>Limit Level:</translation>
    </message>
    <message>
        <source>比例：</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>启动时间：</source>
        <translation>Attack Time:</translation>
    </message>
    <message>
        <source>恢复时间：</source>
        <translation>Release Time:</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delayed</translation>
    </message>
    <message>
        <source>扬声器驱动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联调</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>File Selection</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>请先选择更新文件!</source>
        <translation>Please select update file first!</translation>
    </message>
    <message>
        <source>更新已经完成</source>
        <translation>Update has been completed</translation>
    </message>
    <message>
        <source>请等待固件更新完成!</source>
        <translation>Please wait for the firmware update to complete!</translation>
    </message>
    <message>
        <source>是否要退出程序？</source>
        <translation>Do you want to exit the program?</translation>
    </message>
    <message>
        <source>开</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>关</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>压缩阈值</source>
        <translation>LimitLevel</translation>
    </message>
    <message>
        <source>启动时间</source>
        <translation>HoldTime</translation>
    </message>
    <message>
        <source>释放时间</source>
        <translation>Release Time</translation>
    </message>
    <message>
        <source>压限器</source>
        <translation>Compressor</translation>
    </message>
    <message>
        <source>(0°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(180°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请检查相应接口!</source>
        <translation>Please check the corresponding interface!</translation>
    </message>
    <message>
        <source>连接出错，请检查相应的接口、IP地址或端口号!</source>
        <translation>Connection error, please check the corresponding interface, IP address or port number!</translation>
    </message>
    <message>
        <source>没相应机型!</source>
        <translation>No corresponding model!</translation>
    </message>
    <message>
        <source>连接出错!</source>
        <translation>Connection error!</translation>
    </message>
    <message>
        <source>通信超时，请检查相应的接口!</source>
        <translation>Communication timed out, please check the corresponding interface!</translation>
    </message>
    <message>
        <source>数据更新完成!</source>
        <translation>Data update complete!</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>Open Data</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Data</translation>
    </message>
    <message>
        <source>数据错误，请核对数据!</source>
        <translation>Data error, please check the data!</translation>
    </message>
    <message>
        <source>数据保存完成!</source>
        <translation>Data saving is complete!</translation>
    </message>
    <message>
        <source>数据保存中，出现未知错误!</source>
        <translation>An unknown error occurred in data saving!</translation>
    </message>
    <message>
        <source>目标IP地址：</source>
        <translation>Target IP address:</translation>
    </message>
    <message>
        <source>目标端口号：</source>
        <translation>Target port number:</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>均衡器重置</source>
        <translation>EQ Reset</translation>
    </message>
    <message>
        <source>均衡器直通</source>
        <translation>EQ Bypass</translation>
    </message>
    <message>
        <source>高通：</source>
        <translation>HPF:</translation>
    </message>
    <message>
        <source>低通：</source>
        <translation>LPF:</translation>
    </message>
    <message>
        <source>输入通道复制</source>
        <translation>INCH COPE</translation>
    </message>
    <message>
        <source>输出通道复制</source>
        <translation>OUTCH COPY</translation>
    </message>
    <message>
        <source>图示均衡</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>压线器</source>
        <translation>Compressor</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>粘贴目标</source>
        <translation>Paste target</translation>
    </message>
    <message>
        <source>复制对象</source>
        <translation>Copy Object</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>通道 </source>
        <translation>CH </translation>
    </message>
    <message>
        <source> 复制到通道 </source>
        <translation>Copy to CH</translation>
    </message>
</context>
<context>
    <name>NetWorkDialog</name>
    <message>
        <source>网络设置</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>连接目标ID地址：</source>
        <translation>Target IP address:</translation>
    </message>
    <message>
        <source>连接目标端口号：</source>
        <translation>Target port number:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkView</name>
    <message>
        <source>联调</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>File Selection</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Sable Files()</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowEQ</name>
    <message>
        <source>直通开关</source>
        <translation>EQ Bypass</translation>
    </message>
    <message>
        <source>开</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>均衡器重置</source>
        <translation>EQ Reset</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>高通：</source>
        <translation>HPF:</translation>
    </message>
    <message>
        <source>低通：</source>
        <translation>LPF:</translation>
    </message>
</context>
</TS>
