<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Dialog</name>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入通道复制</source>
        <translation>输入通道复制</translation>
    </message>
    <message>
        <source>输出通道复制</source>
        <translation>输出通道复制</translation>
    </message>
    <message>
        <source>图示均衡</source>
        <translation>图示均衡</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>压限器</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>复制对象</source>
        <translation>复制对象</translation>
    </message>
    <message>
        <source>粘贴目标</source>
        <translation>粘贴目标</translation>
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
        <translation>成功</translation>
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
        <translation>主页</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>联调</source>
        <translation>联调</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>固件更新</translation>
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
        <translation>静音</translation>
    </message>
    <message>
        <source>延时(ms)</source>
        <translation>延时(ms)</translation>
    </message>
    <message>
        <source>压限器</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>开</source>
        <translation>开</translation>
    </message>
    <message>
        <source> 限副值：</source>
        <translation>限幅值：</translation>
    </message>
    <message>
        <source>限副值：</source>
        <translation>限幅值：</translation>
    </message>
    <message>
        <source>   比例：</source>
        <translation>比例：</translation>
    </message>
    <message>
        <source>启动时间：</source>
        <translation>启动时间：</translation>
    </message>
    <message>
        <source>恢复时间：</source>
        <translation>恢复时间：</translation>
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
        <translation>开</translation>
    </message>
    <message>
        <source>压缩阈值</source>
        <translation>压缩阈值</translation>
    </message>
    <message>
        <source>启动时间</source>
        <translation>启动时间</translation>
    </message>
    <message>
        <source>释放时间</source>
        <translation>释放时间</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>(未连接)</source>
        <translation>(未连接)</translation>
    </message>
    <message>
        <source>(串口-%1)</source>
        <translation>(串口-%1)</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>限副值：</source>
        <translation>限幅值：</translation>
    </message>
    <message>
        <source>比例：</source>
        <translation>比例：</translation>
    </message>
    <message>
        <source>启动时间：</source>
        <translation>启动时间：</translation>
    </message>
    <message>
        <source>恢复时间：</source>
        <translation>恢复时间：</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>扬声器驱动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联调</source>
        <translation>联调</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>文件选择</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>请先选择更新文件!</source>
        <translation>请先选择更新文件！</translation>
    </message>
    <message>
        <source>更新已经完成</source>
        <translation>更新已经完成</translation>
    </message>
    <message>
        <source>请等待固件更新完成!</source>
        <translation>请等待固件更新完成！</translation>
    </message>
    <message>
        <source>是否要退出程序？</source>
        <translation>是否要退出程序？</translation>
    </message>
    <message>
        <source>开</source>
        <translation>开</translation>
    </message>
    <message>
        <source>关</source>
        <translation>关</translation>
    </message>
    <message>
        <source>压缩阈值</source>
        <translation>压缩阈值</translation>
    </message>
    <message>
        <source>启动时间</source>
        <translation>保持时间</translation>
    </message>
    <message>
        <source>释放时间</source>
        <translation>释放时间</translation>
    </message>
    <message>
        <source>压限器</source>
        <translation>压限器</translation>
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
        <translation>请检查相应接口!</translation>
    </message>
    <message>
        <source>连接出错，请检查相应的接口、IP地址或端口号!</source>
        <translation>连接出错，请检查相应的接口、IP地址或端口号!</translation>
    </message>
    <message>
        <source>没相应机型!</source>
        <translation>没相应机型!</translation>
    </message>
    <message>
        <source>连接出错!</source>
        <translation>连接出错!</translation>
    </message>
    <message>
        <source>通信超时，请检查相应的接口!</source>
        <translation>通信超时，请检查相应的接口!</translation>
    </message>
    <message>
        <source>数据更新完成!</source>
        <translation>数据更新完成！</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>数据错误，请核对数据!</source>
        <translation>数据错误，请核对数据！</translation>
    </message>
    <message>
        <source>数据保存完成!</source>
        <translation>数据保存完成！</translation>
    </message>
    <message>
        <source>数据保存中，出现未知错误!</source>
        <translation>数据保存中，出现未知错误！</translation>
    </message>
    <message>
        <source>目标IP地址：</source>
        <translation>目标IP地址：</translation>
    </message>
    <message>
        <source>目标端口号：</source>
        <translation>目标端口号：</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>均衡器重置</source>
        <translation>均衡器重置</translation>
    </message>
    <message>
        <source>均衡器直通</source>
        <translation>均衡器直通</translation>
    </message>
    <message>
        <source>高通：</source>
        <translation>高通：</translation>
    </message>
    <message>
        <source>低通：</source>
        <translation>低通：</translation>
    </message>
    <message>
        <source>输入通道复制</source>
        <translation>输入通道复制</translation>
    </message>
    <message>
        <source>输出通道复制</source>
        <translation>输出通道复制</translation>
    </message>
    <message>
        <source>图示均衡</source>
        <translation>图示均衡</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>压线器</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>粘贴目标</source>
        <translation>粘贴目标</translation>
    </message>
    <message>
        <source>复制对象</source>
        <translation>复制对象</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>通道 </source>
        <translation>通道 </translation>
    </message>
    <message>
        <source> 复制到通道 </source>
        <translation>复制到通道</translation>
    </message>
</context>
<context>
    <name>NetWorkDialog</name>
    <message>
        <source>网络设置</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>连接目标ID地址：</source>
        <translation>目标IP地址：</translation>
    </message>
    <message>
        <source>连接目标端口号：</source>
        <translation>目标端口号：</translation>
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
        <translation>联调</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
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
        <translation>文件选择</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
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
        <translation>均衡器直通</translation>
    </message>
    <message>
        <source>开</source>
        <translation>开</translation>
    </message>
    <message>
        <source>均衡器重置</source>
        <translation>均衡器重置</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>高通：</source>
        <translation>高通：</translation>
    </message>
    <message>
        <source>低通：</source>
        <translation>低通：</translation>
    </message>
</context>
</TS>
