<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>Tamsu商场抽奖：奖品清单、全屏抽奖、中奖记录与设置。
Tamsu Lucky Draw: prize list, full-screen draw, winner records and settings.

数据：可执行文件旁的程序文件夹（db、Skin、Photos、Music、sys）；安装版本使用
用户数据文件夹 $XDG_DATA_HOME/tamsu-draw（通常为 ~/.local/share/tamsu-draw）。
Data: the program folder next to the executable (db, Skin, Photos, Music, sys); an
installed copy uses $XDG_DATA_HOME/tamsu-draw (usually ~/.local/share/tamsu-draw).

  -h, --help     本说明 / this text
  --version      版本 / the version
  --import-local-data
                 将程序文件夹中的数据导入数据库设置中选择的空服务器数据库
                 (密码取自 ~/.pgpass 或 PGPASSWORD)
                 copy the program folder&apos;s data into the empty server database
                 chosen in 数据库设置 (password from ~/.pgpass or PGPASSWORD)
</source>
        <translation>Tamsu Lucky Draw: prize list, full-screen draw, winner records and settings.

Data: the program folder next to the executable (db, Skin, Photos, Music, sys); an
installed copy uses $XDG_DATA_HOME/tamsu-draw (usually ~/.local/share/tamsu-draw).

  -h, --help     this text
  --version      the version
  --import-local-data
                 copy the program folder&apos;s data into the empty server database
                 chosen in Database settings (password from ~/.pgpass or PGPASSWORD)
</translation>
    </message>
    <message>
        <source>数据库设置中选择的是本机数据文件，没有可以导入的服务器。
The store chosen in %1 is the local file, not a server.
</source>
        <translation>The store chosen in %1 is the local file, not a server.
</translation>
    </message>
</context>
<context>
    <name>DataBackupMenu</name>
    <message>
        <source>抽奖数据备份(*.tamsu-backup)|*.tamsu-backup|所有文件(*.*)|*.*</source>
        <translation>Draw data backup (*.tamsu-backup)|*.tamsu-backup|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>
……等共 %1 个</source>
        <translation>
… %1 in all</translation>
    </message>
    <message>
        <source>备份数据</source>
        <translation>Back up data</translation>
    </message>
    <message>
        <source>正在备份数据…</source>
        <translation>Backing up data…</translation>
    </message>
    <message>
        <source>备份没有完成：
</source>
        <translation>The backup did not finish:
</translation>
    </message>
    <message>
        <source>数据已备份到：
</source>
        <translation>The data was backed up to:
</translation>
    </message>
    <message>
        <source>以下路径不是程序数据文件夹中的文件，备份中已将其清空：</source>
        <translation>These paths are not files in the program&apos;s data folder and were left empty in the backup:</translation>
    </message>
    <message>
        <source>以下文件已不存在，没有备份：</source>
        <translation>These files no longer exist and were not backed up:</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>恢复数据</source>
        <translation>Restore data</translation>
    </message>
    <message>
        <source>正在检查备份文件…</source>
        <translation>Checking the backup file…</translation>
    </message>
    <message>
        <source>无法恢复此备份，当前数据没有改动：
</source>
        <translation>This backup cannot be restored; the current data is unchanged:
</translation>
    </message>
    <message>
        <source>此备份制作于 %1。
</source>
        <translation>This backup was made on %1.
</translation>
    </message>
    <message>
        <source>恢复后当前的奖项、中奖记录和界面设计将被替换，当前数据会保存在：
%1
是否继续?</source>
        <translation>Restoring replaces the current prizes, winners&apos; records and screen design; the current data will be kept in:
%1
Continue?</translation>
    </message>
    <message>
        <source>恢复数据失败：
</source>
        <translation>Restoring the data failed:
</translation>
    </message>
    <message>
        <source>数据已恢复。原来的数据保存在：
</source>
        <translation>The data was restored. The previous data is kept in:
</translation>
    </message>
</context>
<context>
    <name>DetailedMessage</name>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>显示或隐藏技术细节</source>
        <translation>Show or hide the technical details</translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Tamsu商场抽奖 帮助</source>
        <translation>Tamsu Mall Draw Help</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>帮助首页</source>
        <translation>Help contents</translation>
    </message>
    <message>
        <source>帮助内容</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>无法打开网页 %1 ：这台电脑没有可以打开网页的浏览器。可以在手机或其他电脑上打开这个地址。</source>
        <translation>Cannot open the web page %1: this computer has no web browser. You can open the address on a phone or another computer.</translation>
    </message>
    <message>
        <source>这个链接不在帮助之中，无法打开：%1</source>
        <translation>This link is not part of the help and cannot be opened: %1</translation>
    </message>
</context>
<context>
    <name>LauncherArt</name>
    <message>
        <source>欢迎使用Tamsu商场抽奖</source>
        <translation>Welcome to Tamsu Mall Draw</translation>
    </message>
    <message>
        <source>按 1 → 2 → 3 的顺序设置，轻松办好一场抽奖活动</source>
        <translation>Set up in the order 1 → 2 → 3 and your draw is ready</translation>
    </message>
</context>
<context>
    <name>MainRules</name>
    <message>
        <source>奖项设置</source>
        <translation>Prize settings</translation>
    </message>
    <message>
        <source>界面设置</source>
        <translation>Screen design</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>密码设置</source>
        <translation>Password settings</translation>
    </message>
    <message>
        <source>音乐设置</source>
        <translation>Music settings</translation>
    </message>
    <message>
        <source>快捷键设置</source>
        <translation>Key settings</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>Rolling speed</translation>
    </message>
    <message>
        <source>抽奖记录</source>
        <translation>Draw records</translation>
    </message>
    <message>
        <source>备份数据</source>
        <translation>Back up data</translation>
    </message>
    <message>
        <source>恢复数据</source>
        <translation>Restore data</translation>
    </message>
    <message>
        <source>数据库设置</source>
        <translation>Database settings</translation>
    </message>
    <message>
        <source>参与者名单</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>无法打开“%1”窗口：本程序未包含此窗口。</source>
        <translation>Cannot open the &quot;%1&quot; window: it is not part of this program.</translation>
    </message>
    <message>
        <source>密码验证</source>
        <translation>Password check</translation>
    </message>
</context>
<context>
    <name>MainStore</name>
    <message>
        <source>未连接数据库服务器</source>
        <translation>Not connected to the database server</translation>
    </message>
    <message>
        <source>%1。
本机数据中的奖品名额可能已在其他抽奖台抽出，在这里抽中的奖品也不会从服务器上的名额中扣除。
确定要在本机数据上开始抽奖吗？</source>
        <translation>%1.
The places of the prizes in the local data may already have been drawn at other draw stations, and prizes drawn here will not be taken from the places on the server.
Draw on the local data anyway?</translation>
    </message>
    <message>
        <source>在本机数据上抽奖</source>
        <translation>Draw on local data</translation>
    </message>
    <message>
        <source>不抽奖</source>
        <translation>Do not draw</translation>
    </message>
    <message>
        <source>%1 (服务器 %2, 端口 %3)</source>
        <translation>%1 (server %2, port %3)</translation>
    </message>
    <message>
        <source>与数据库服务器的连接已断开，连接恢复后即可再抽。</source>
        <translation>The connection to the database server was lost; you can draw again once it is back.</translation>
    </message>
    <message>
        <source>其他抽奖台正在抽奖，请再抽一次。</source>
        <translation>Another draw station is drawing; please draw again.</translation>
    </message>
    <message>
        <source>数据文件正被其他程序使用，请再抽一次。</source>
        <translation>The data file is in use by another program; please draw again.</translation>
    </message>
    <message>
        <source>连接断开时正在保存的抽奖结果其实已经保存在服务器上，中奖记录照常有效:
</source>
        <translation>The draw being saved when the connection was lost was in fact saved on the server; its winners&apos; records are valid:
</translation>
    </message>
    <message>
        <source>与数据库服务器的连接已断开，连接恢复之前不能开始抽奖。
</source>
        <translation>The connection to the database server was lost; no draw can start until it is back.
</translation>
    </message>
    <message>
        <source>奖项和中奖记录保存在 PostgreSQL 服务器上，“备份数据”和“恢复数据”只用于本机数据文件。
请用服务器的备份工具 (如 pg_dump) 备份数据库。</source>
        <translation>Prizes and winners&apos; records are kept on the PostgreSQL server; &quot;Back up data&quot; and &quot;Restore data&quot; are for the local data file only.
Please back up the database with the server&apos;s own tools (such as pg_dump).</translation>
    </message>
    <message>
        <source>本次运行未连接数据库服务器，正在使用本机数据：奖品和中奖记录不与其他抽奖台共享</source>
        <translation>Not connected to the database server this time; using local data: prizes and winners&apos; records are not shared with other draw stations</translation>
    </message>
    <message>
        <source>未连接服务器：本次仅用本机数据</source>
        <translation>No server: local data only this time</translation>
    </message>
</context>
<context>
    <name>MainWindowArt</name>
    <message>
        <source>Tamsu商场抽奖</source>
        <translation>Tamsu Mall Draw</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>ServerLogin</name>
    <message>
        <source>数据库密码</source>
        <translation>Database password</translation>
    </message>
    <message>
        <source>请输入用户 &quot;%1&quot; 登录数据库服务器的密码
(只在本次运行中使用，不会保存):</source>
        <translation>Enter the password of user &quot;%1&quot; for the database server
(used for this run only, never saved):</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>无法读取界面皮肤 &quot;%1&quot;: %2</source>
        <translation>Cannot read the skin &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>
请检查文件和文件夹的权限后再启动程序。</source>
        <translation>
Please check the permissions of the files and folders, then start the program again.</translation>
    </message>
    <message>
        <source>
是否在此文件夹中新建一个空的数据库？选择“否”将退出程序。</source>
        <translation>
Create a new empty database in this folder? &quot;No&quot; quits the program.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>数据库服务器</source>
        <translation>Database server</translation>
    </message>
    <message>
        <source>缺少动态控件,请重新安装程序解决问题!</source>
        <translation>A component is missing; please reinstall the program.</translation>
    </message>
    <message>
        <source>程序加载异常，</source>
        <translation>The program failed to load: </translation>
    </message>
    <message>
        <source>服务器恢复后请选择“重试”。
只有在确实不与其他抽奖台共享奖品时，才在本次运行中改用本机数据。</source>
        <translation>Choose &quot;Retry&quot; once the server is back.
Use local data for this run only if the prizes are really not shared with other draw stations.</translation>
    </message>
    <message>
        <source>仅本次使用本机数据（不与其他抽奖台共享奖品）</source>
        <translation>Use local data this time only (prizes not shared with other stations)</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>WindowEdges</name>
    <message>
        <source>左上角</source>
        <translation>top left corner</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>top right corner</translation>
    </message>
    <message>
        <source>上边</source>
        <translation>top edge</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>bottom left corner</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>bottom right corner</translation>
    </message>
    <message>
        <source>下边</source>
        <translation>bottom edge</translation>
    </message>
    <message>
        <source>左边</source>
        <translation>left edge</translation>
    </message>
    <message>
        <source>右边</source>
        <translation>right edge</translation>
    </message>
    <message>
        <source>调整窗口大小（%1）</source>
        <translation>Resize window (%1)</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>1.奖项设置</source>
        <translation>1. Prizes</translation>
    </message>
    <message>
        <source>设置奖品内容、中奖概率</source>
        <translation>Set up prizes and chances</translation>
    </message>
    <message>
        <source>2.界面设置</source>
        <translation>2. Screen design</translation>
    </message>
    <message>
        <source>设置界面背景、界面风格</source>
        <translation>Set up backgrounds and style</translation>
    </message>
    <message>
        <source>3.开始抽奖</source>
        <translation>3. Start the draw</translation>
    </message>
    <message>
        <source>点击开始抽奖活动</source>
        <translation>Click to start the draw</translation>
    </message>
    <message>
        <source>Tamsu商场抽奖</source>
        <translation>Tamsu Mall Draw</translation>
    </message>
    <message>
        <source>更多设置》</source>
        <translation>More settings »</translation>
    </message>
    <message>
        <source>官方主页</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>官方店铺</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>点击打开网站</source>
        <translation>Click to open the website</translation>
    </message>
    <message>
        <source>点击浏览官方店铺</source>
        <translation>Click to visit the shop</translation>
    </message>
    <message>
        <source>客服热线 </source>
        <translation>Hotline </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>无法打开网页：这台电脑没有可以打开网页的浏览器。
可以在手机或其他电脑上打开这个地址：
%1</source>
        <translation>Cannot open the web page: this computer has no web browser.
You can open this address on a phone or another computer:
%1</translation>
    </message>
    <message>
        <source>更多设置</source>
        <translation>More settings</translation>
    </message>
    <message>
        <source>密码设置</source>
        <translation>Password settings</translation>
    </message>
    <message>
        <source>音乐设置</source>
        <translation>Music settings</translation>
    </message>
    <message>
        <source>键盘设置</source>
        <translation>Key settings</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>Rolling speed</translation>
    </message>
    <message>
        <source>查看抽奖记录</source>
        <translation>View draw records</translation>
    </message>
    <message>
        <source>备份数据</source>
        <translation>Back up data</translation>
    </message>
    <message>
        <source>恢复数据</source>
        <translation>Restore data</translation>
    </message>
    <message>
        <source>数据库设置</source>
        <translation>Database settings</translation>
    </message>
    <message>
        <source>参与者名单</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>确定要退出程序么?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>抽奖台: %1 · 数据库服务器: %2</source>
        <translation>Draw station: %1 · Database server: %2</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>frmPass</name>
    <message>
        <source>密码验证</source>
        <translation>Password check</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码验证错误,请重新输入!</source>
        <translation>Wrong password, please try again!</translation>
    </message>
</context>
<context>
    <name>frmPassWord</name>
    <message>
        <source>密码设置</source>
        <translation>Password settings</translation>
    </message>
    <message>
        <source>启用密码保护</source>
        <translation>Protect with a password</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>确认密码：</source>
        <translation>Confirm password:</translation>
    </message>
    <message>
        <source>不修改密码则保留为空，取消退出!!</source>
        <translation>Leave empty to keep the password; Cancel to leave.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码不能为空!</source>
        <translation>The password cannot be empty!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致!</source>
        <translation>The two passwords differ!</translation>
    </message>
    <message>
        <source>保存密码设置失败:<byte value="xd"/>
</source>
        <translation>Saving the password settings failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>保存参数成功!</source>
        <translation>Settings saved!</translation>
    </message>
</context>
</TS>
