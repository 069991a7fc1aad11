<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BackgroundStep</name>
    <message>
        <source>无法读取图片文件 &quot;%1&quot;: %2</source>
        <translation>Cannot read the picture file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法删除图片文件 &quot;%1&quot;</source>
        <translation>Cannot delete the picture file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法复制图片到 &quot;%1&quot;: %2</source>
        <translation>Cannot copy the picture to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background settings</translation>
    </message>
</context>
<context>
    <name>BackupArchive</name>
    <message>
        <source>备份文件不完整或已损坏。</source>
        <translation>The backup file is incomplete or damaged.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 不是抽奖数据的备份文件。</source>
        <translation>&quot;%1&quot; is not a backup of draw data.</translation>
    </message>
    <message>
        <source>备份文件的格式（第 %1 版）不受本程序支持。</source>
        <translation>This program does not support the backup file&apos;s format (version %1).</translation>
    </message>
    <message>
        <source>备份文件中的路径 &quot;%1&quot; 会指向程序文件夹之外，已拒绝。</source>
        <translation>The path &quot;%1&quot; in the backup file leads outside the program folder; refused.</translation>
    </message>
    <message>
        <source>备份文件中的 &quot;%1&quot; 出现了两次。</source>
        <translation>&quot;%1&quot; appears twice in the backup file.</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;: %2</source>
        <translation>Cannot read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法写入 &quot;%1&quot;: %2</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 在备份时无法读取或被改动，备份没有完成。</source>
        <translation>The file &quot;%1&quot; could not be read or changed during the backup; the backup did not finish.</translation>
    </message>
    <message>
        <source>无法读取 &quot;%1&quot;: %2</source>
        <translation>Cannot read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>备份文件已损坏：&quot;%1&quot; 的校验值不符。</source>
        <translation>The backup file is damaged: the checksum of &quot;%1&quot; does not match.</translation>
    </message>
</context>
<context>
    <name>BackupMembers</name>
    <message>
        <source>备份文件中有 %1 个文件，超过了 %2 个的上限，已拒绝此备份。</source>
        <translation>The backup file holds %1 files, more than the limit of %2; the backup was refused.</translation>
    </message>
    <message>
        <source>备份文件中的 &quot;%1&quot; 不是抽奖数据的文件，已拒绝此备份。</source>
        <translation>&quot;%1&quot; in the backup file is not a file of the draw data; the backup was refused.</translation>
    </message>
    <message>
        <source>备份文件中的数据到 &quot;%1&quot; 时超过了 %2 GB 的上限，已拒绝此备份。</source>
        <translation>The data in the backup file passes the limit of %2 GB at &quot;%1&quot;; the backup was refused.</translation>
    </message>
    <message>
        <source>奖项 &quot;%1&quot; 的图片</source>
        <translation>the picture of prize &quot;%1&quot;</translation>
    </message>
    <message>
        <source>界面元素 %1 的图片</source>
        <translation>the picture of screen element %1</translation>
    </message>
    <message>
        <source>背景图片</source>
        <translation>the background picture</translation>
    </message>
    <message>
        <source>背景音乐</source>
        <translation>the background music</translation>
    </message>
    <message>
        <source>抽奖音乐</source>
        <translation>the draw music</translation>
    </message>
    <message>
        <source>中奖音乐</source>
        <translation>the winning music</translation>
    </message>
    <message>
        <source>备份文件中的 &quot;%1&quot; 不是备份的数据所用的文件，已拒绝此备份。</source>
        <translation>&quot;%1&quot; in the backup file is not used by the backed-up data; the backup was refused.</translation>
    </message>
    <message>
        <source>备份的数据中，%1的路径 &quot;%2&quot; 不是程序 %3 文件夹中的文件，已拒绝此备份。</source>
        <translation>In the backed-up data, the path &quot;%2&quot; of %1 is not a file in the program&apos;s %3 folder; the backup was refused.</translation>
    </message>
</context>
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
    <name>DataBackup</name>
    <message>
        <source>无法创建临时文件夹: %1</source>
        <translation>Cannot create a temporary folder: %1</translation>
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
    <name>DataRestore</name>
    <message>
        <source>程序文件夹中的 &quot;%1&quot; 是文件夹，备份中的同名文件不能替换它，已拒绝此备份。</source>
        <translation>&quot;%1&quot; in the program folder is a folder; the file of that name in the backup cannot replace it. The backup was refused.</translation>
    </message>
    <message>
        <source>程序文件夹中的 &quot;%1&quot; 不是文件夹，无法放入备份中的 &quot;%2&quot;，已拒绝此备份。</source>
        <translation>&quot;%1&quot; in the program folder is not a folder and cannot take &quot;%2&quot; from the backup; the backup was refused.</translation>
    </message>
    <message>
        <source>程序文件夹中的 &quot;%1&quot; 或其所在的文件夹是链接，已拒绝此备份。</source>
        <translation>&quot;%1&quot; in the program folder, or a folder it lies in, is a link; the backup was refused.</translation>
    </message>
    <message>
        <source>无法在 &quot;%1&quot; 中创建临时文件夹: %2</source>
        <translation>Cannot create a temporary folder in &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>
恢复没有进行，当前数据保持不变。</source>
        <translation>
Nothing was restored; the current data is unchanged.</translation>
    </message>
    <message>
        <source>
以下文件未能放回原处：
%1
它们保存在 &quot;%2&quot;。</source>
        <translation>
These files could not be put back:
%1
They are kept in &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>没有可恢复的备份。</source>
        <translation>There is no backup to restore.</translation>
    </message>
    <message>
        <source>无法替换 &quot;%1&quot;。</source>
        <translation>Cannot replace &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>恢复的数据无法使用：%1</source>
        <translation>The restored data cannot be used: %1</translation>
    </message>
</context>
<context>
    <name>DesignCommands</name>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>更多命令</source>
        <translation>More commands</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>返回到主页</source>
        <translation>Back to the main window</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存当前改动数据</source>
        <translation>Save the changes</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>添加文字信息</source>
        <translation>Add a text</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>添加图片</source>
        <translation>Add a picture</translation>
    </message>
    <message>
        <source>滚屏</source>
        <translation>Scroller</translation>
    </message>
    <message>
        <source>添加滚动文字信息</source>
        <translation>Add a scrolling text</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>设置背景颜色,背景图片等</source>
        <translation>Set the background colour, picture and so on</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制对象</source>
        <translation>Copy the element</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>粘贴对象</source>
        <translation>Paste the element</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除对象</source>
        <translation>Delete the element</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>将所选对象往上移一层</source>
        <translation>Move the selected element one layer up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>将所选对象往下移一层</source>
        <translation>Move the selected element one layer down</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销上一步修改 (Ctrl+Z)</source>
        <translation>Undo the last change (Ctrl+Z)</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做撤销的修改 (Ctrl+Y)</source>
        <translation>Redo the undone change (Ctrl+Y)</translation>
    </message>
    <message>
        <source>元件管理</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>复制元件</source>
        <translation>Copy element</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>One layer up</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>One layer down</translation>
    </message>
    <message>
        <source>其它设置</source>
        <translation>Other settings</translation>
    </message>
    <message>
        <source>粘贴元件</source>
        <translation>Paste element</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background settings</translation>
    </message>
    <message>
        <source>重新排序</source>
        <translation>Reposition all</translation>
    </message>
</context>
<context>
    <name>DesignDocument</name>
    <message>
        <source>移动 </source>
        <translation>Move </translation>
    </message>
</context>
<context>
    <name>DesignFiles</name>
    <message>
        <source>无法删除图片文件 &quot;%1&quot;</source>
        <translation>Cannot delete the picture file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法恢复背景图片 &quot;%1&quot;</source>
        <translation>Cannot restore the background picture &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>DesignJournal</name>
    <message>
        <source>设计文件清单 &quot;%1&quot; 已损坏，未按它删除或恢复任何图片文件。</source>
        <translation>The design file list &quot;%1&quot; is damaged; no picture files were deleted or restored by it.</translation>
    </message>
    <message>
        <source>无法删除设计文件清单 &quot;%1&quot;</source>
        <translation>Cannot delete the design file list &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法写入设计文件清单 &quot;%1&quot;: %2</source>
        <translation>Cannot write the design file list &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 不是背景图片的备份，未把它放回。</source>
        <translation>&quot;%1&quot; is not a copy of a background picture; it was not put back.</translation>
    </message>
</context>
<context>
    <name>DesignPanels</name>
    <message>
        <source>单击选择颜色</source>
        <translation>Click to choose a colour</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>X坐标：</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y坐标：</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>抽奖时是否显示</source>
        <translation>Show during the draw</translation>
    </message>
    <message>
        <source>设置对象在抽奖界面上是否显示</source>
        <translation>Whether the element shows on the draw screen</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字形</source>
        <translation>Font style</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>透明：</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>内容：</source>
        <translation>Content:</translation>
    </message>
    <message>
        <source>滚动内容</source>
        <translation>Scrolling text</translation>
    </message>
    <message>
        <source>抽奖时文字排入的区域宽度</source>
        <translation>Width of the area the text fills during the draw</translation>
    </message>
    <message>
        <source>区域宽：</source>
        <translation>Area width:</translation>
    </message>
    <message>
        <source>抽奖时文字排入的区域高度</source>
        <translation>Height of the area the text fills during the draw</translation>
    </message>
    <message>
        <source>区域高：</source>
        <translation>Area height:</translation>
    </message>
    <message>
        <source>文字背景</source>
        <translation>Text background</translation>
    </message>
    <message>
        <source>方形边角</source>
        <translation>Square corners</translation>
    </message>
    <message>
        <source>圆形边角</source>
        <translation>Round corners</translation>
    </message>
    <message>
        <source>边框类型：</source>
        <translation>Border type:</translation>
    </message>
    <message>
        <source>边框大小：</source>
        <translation>Border size:</translation>
    </message>
    <message>
        <source>边框颜色：</source>
        <translation>Border colour:</translation>
    </message>
    <message>
        <source>边框透明：</source>
        <translation>Border opacity:</translation>
    </message>
    <message>
        <source>图片设置</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>图片透明：</source>
        <translation>Picture opacity:</translation>
    </message>
    <message>
        <source>启用图片倒影</source>
        <translation>Show a reflection</translation>
    </message>
    <message>
        <source>滚屏设置</source>
        <translation>Scroller</translation>
    </message>
    <message>
        <source>方形背景</source>
        <translation>Square background</translation>
    </message>
    <message>
        <source>圆角背景</source>
        <translation>Rounded background</translation>
    </message>
    <message>
        <source>背景类型：</source>
        <translation>Background type:</translation>
    </message>
    <message>
        <source>设置背景圆角弧度大小</source>
        <translation>Radius of the rounded corners</translation>
    </message>
    <message>
        <source>圆角大小：</source>
        <translation>Corner radius:</translation>
    </message>
    <message>
        <source>背景颜色：</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>背景透明：</source>
        <translation>Background opacity:</translation>
    </message>
    <message>
        <source>滚动速度：</source>
        <translation>Scroll speed:</translation>
    </message>
    <message>
        <source>从右向左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <source>从左向右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>滚动方向：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>系统变量$</source>
        <translation>System variable $</translation>
    </message>
    <message>
        <source>读取数据错误!</source>
        <translation>Reading the data failed!</translation>
    </message>
    <message>
        <source>数据库中找不到图片数据!</source>
        <translation>The picture data is not in the database!</translation>
    </message>
    <message>
        <source>保存修改失败: </source>
        <translation>Saving the changes failed: </translation>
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
    <name>ElementCaption</name>
    <message>
        <source>奖品框</source>
        <translation>Prize box</translation>
    </message>
    <message>
        <source>奖品图片</source>
        <translation>Prize picture</translation>
    </message>
    <message>
        <source>奖品名称</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>中奖提示</source>
        <translation>Winner message</translation>
    </message>
    <message>
        <source>抽奖承诺</source>
        <translation>Draw commitment</translation>
    </message>
    <message>
        <source>中奖者</source>
        <translation>Winner</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>滚动文字</source>
        <translation>Scrolling text</translation>
    </message>
    <message>
        <source>工具条</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>ElementCommands</name>
    <message>
        <source>添加文字 </source>
        <translation>Add text </translation>
    </message>
    <message>
        <source>找不到所选的图片文件 &quot;%1&quot;</source>
        <translation>The chosen picture file &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>无法把图片 &quot;%1&quot; 复制到 &quot;%2&quot;: %3</source>
        <translation>Cannot copy the picture &quot;%1&quot; to &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>添加图片 </source>
        <translation>Add picture </translation>
    </message>
    <message>
        <source>添加滚动文字 </source>
        <translation>Add scrolling text </translation>
    </message>
    <message>
        <source>粘贴 </source>
        <translation>Paste </translation>
    </message>
    <message>
        <source>删除 </source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>上移一层 </source>
        <translation>One layer up </translation>
    </message>
    <message>
        <source>下移一层 </source>
        <translation>One layer down </translation>
    </message>
    <message>
        <source>全部元素复位</source>
        <translation>Reposition all elements</translation>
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
    <name>KeySettings</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Enter key</translation>
    </message>
    <message>
        <source>空格键</source>
        <translation>Space key</translation>
    </message>
    <message>
        <source>翻页键</source>
        <translation>Page Down key</translation>
    </message>
    <message>
        <source>Delete键</source>
        <translation>Delete key</translation>
    </message>
    <message>
        <source>Ctrl键</source>
        <translation>Ctrl key</translation>
    </message>
</context>
<context>
    <name>LanguageDialog</name>
    <message>
        <source>重新启动程序后生效</source>
        <translation>Takes effect when the program starts again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>无法保存界面语言的设置：
%1</source>
        <translation>Cannot save the language setting:
%1</translation>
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
    <name>LongWork</name>
    <message>
        <source>正在导出名单…</source>
        <translation>Exporting the list…</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>正在导出名单</source>
        <translation>Exporting the list</translation>
    </message>
</context>
<context>
    <name>LuckListModel</name>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>奖品名称</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>中奖时间</source>
        <translation>Time won</translation>
    </message>
    <message>
        <source>中奖提示</source>
        <translation>Winner message</translation>
    </message>
    <message>
        <source>抽奖台</source>
        <translation>Draw station</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>分组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>作废</source>
        <translation>Voided</translation>
    </message>
    <message>
        <source>已作废: %1</source>
        <translation>Voided: %1</translation>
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
    <name>MusicFiles</name>
    <message>
        <source>所选的音乐文件不存在:
%1</source>
        <translation>The chosen music file does not exist:
%1</translation>
    </message>
    <message>
        <source>所选文件不是MP3或WAV音乐文件，请重新选择:
%1</source>
        <translation>The chosen file is not MP3 or WAV music; please choose again:
%1</translation>
    </message>
    <message>
        <source>音乐文件已不存在，请重新设置:
%1</source>
        <translation>The music file no longer exists; please set it again:
%1</translation>
    </message>
    <message>
        <source>音乐文件的名称不能用于程序文件夹，请改名后重新选择:
%1</source>
        <translation>The music file&apos;s name cannot be used in the program folder; please rename it and choose again:
%1</translation>
    </message>
    <message>
        <source>无法复制音乐文件:
%1
到
%2
%3</source>
        <translation>Cannot copy the music file:
%1
to
%2
%3</translation>
    </message>
</context>
<context>
    <name>PictureChoice</name>
    <message>
        <source>文件 &quot;%1&quot; 不是可以读取的图片，请选择 PNG、JPG、GIF 或 BMP 图片。</source>
        <translation>The file &quot;%1&quot; is not a readable picture; please choose a PNG, JPG, GIF or BMP picture.</translation>
    </message>
    <message>
        <source>图片太大 (%1×%2 像素)，请选择边长不超过 %3 像素的图片。</source>
        <translation>The picture is too large (%1×%2 pixels); please choose one no larger than %3 pixels a side.</translation>
    </message>
    <message>
        <source>选择背景图片</source>
        <translation>Choose the background picture</translation>
    </message>
    <message>
        <source>选择图片元素的图片</source>
        <translation>Choose the picture of the element</translation>
    </message>
    <message>
        <source>图片文件(*.png,*.jpg,*.gif,*.bmp)|*.png;*.jpg;*.gif;*.bmp|PNG Files(*.png)|*.png|JPG Files(*.jpg)|*.jpg|GIF Files(*.gif)|*.gif|BMP Files(*.bmp)|*.bmp</source>
        <translation>Pictures (*.png,*.jpg,*.gif,*.bmp)|*.png;*.jpg;*.gif;*.bmp|PNG Files(*.png)|*.png|JPG Files(*.jpg)|*.jpg|GIF Files(*.gif)|*.gif|BMP Files(*.bmp)|*.bmp</translation>
    </message>
</context>
<context>
    <name>PrizeChecks</name>
    <message>
        <source>中奖几率只能为数字</source>
        <translation>The chance must be a number</translation>
    </message>
    <message>
        <source>请输入正整数</source>
        <translation>Please enter a positive whole number</translation>
    </message>
    <message>
        <source>中奖几率只能输入数字</source>
        <translation>Only digits can be typed for the chance</translation>
    </message>
    <message>
        <source>只能输入正整数</source>
        <translation>Only positive whole numbers</translation>
    </message>
    <message>
        <source>请输入奖品名称!</source>
        <translation>Please enter the prize name!</translation>
    </message>
    <message>
        <source>至少存在1个名额</source>
        <translation>At least 1 place is needed</translation>
    </message>
    <message>
        <source>奖品名额不能大于%1</source>
        <translation>The places cannot exceed %1</translation>
    </message>
    <message>
        <source>中奖几率不能大于%1</source>
        <translation>The chance cannot exceed %1</translation>
    </message>
    <message>
        <source>中奖几率为 0 的奖项永远不会被抽中。</source>
        <translation>A prize with chance 0 is never drawn.</translation>
    </message>
</context>
<context>
    <name>PrizeFields</name>
    <message>
        <source>奖品名称：</source>
        <translation>Prize name:</translation>
    </message>
    <message>
        <source>奖品名额：</source>
        <translation>Places:</translation>
    </message>
    <message>
        <source>中奖几率：</source>
        <translation>Chance:</translation>
    </message>
    <message>
        <source>中奖提示：</source>
        <translation>Winner message:</translation>
    </message>
    <message>
        <source>(总数比)</source>
        <translation>(share of total)</translation>
    </message>
</context>
<context>
    <name>PrizePhotos</name>
    <message>
        <source>无法读取奖品图片 &quot;%1&quot;: %2</source>
        <translation>Cannot read the prize picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法创建文件夹 &quot;%1&quot;</source>
        <translation>Cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 是一个链接，未写入奖品图片。</source>
        <translation>&quot;%1&quot; is a link; the prize picture was not written.</translation>
    </message>
    <message>
        <source>无法写入奖品图片 &quot;%1&quot;: %2</source>
        <translation>Cannot write the prize picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>服务器上的奖品图片 &quot;%1&quot; 与其校验值不符，未写入。</source>
        <translation>The prize picture &quot;%1&quot; on the server does not match its checksum; it was not written.</translation>
    </message>
    <message>
        <source>奖品图片 &quot;%1&quot; 有 %2 MB，超过了各抽奖台共享图片的上限 (%3 MB)，未传送。请换用较小的图片。</source>
        <translation>The prize picture &quot;%1&quot; has %2 MB, more than the limit for pictures shared by draw stations (%3 MB); it was not sent. Please use a smaller picture.</translation>
    </message>
</context>
<context>
    <name>PrizePicture</name>
    <message>
        <source>图片文件(*.png,*.jpg,*.gif,*.bmp)|*.png;*.jpg;*.gif;*.bmp|PNG Files(*.png)|*.png|JPG Files(*.jpg)|*.jpg|GIF Files(*.gif)|*.gif|BMP Files(*.bmp)|*.bmp</source>
        <translation>Pictures (*.png,*.jpg,*.gif,*.bmp)|*.png;*.jpg;*.gif;*.bmp|PNG Files(*.png)|*.png|JPG Files(*.jpg)|*.jpg|GIF Files(*.gif)|*.gif|BMP Files(*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>添加奖品图片</source>
        <translation>Add a prize picture</translation>
    </message>
    <message>
        <source>找不到图片文件 &quot;%1&quot;，请重新导入或删除图片。</source>
        <translation>The picture file &quot;%1&quot; is missing; please import it again or delete the picture.</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 不是可以读取的图片，请选择 PNG、JPG、GIF 或 BMP 图片。</source>
        <translation>The file &quot;%1&quot; is not a readable picture; please choose a PNG, JPG, GIF or BMP picture.</translation>
    </message>
    <message>
        <source>无法读取图片文件 &quot;%1&quot;: %2</source>
        <translation>Cannot read the picture file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法复制图片到 &quot;%1&quot;: %2</source>
        <translation>Cannot copy the picture to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法保存拍摄的图片到 &quot;%1&quot;</source>
        <translation>Cannot save the photo to &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>PrizePicturePanel</name>
    <message>
        <source>图片编辑</source>
        <translation>Picture editing</translation>
    </message>
    <message>
        <source>奖品图片</source>
        <translation>Prize picture</translation>
    </message>
    <message>
        <source>图片工具栏</source>
        <translation>Picture toolbar</translation>
    </message>
    <message>
        <source>拍照 </source>
        <translation>Take photo </translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Take photo</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>无法写入图片 &quot;%1&quot;</source>
        <translation>Cannot write the picture &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;: %2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法复制 &quot;%1&quot; 到 &quot;%2&quot;</source>
        <translation>Cannot copy &quot;%1&quot; to &quot;%2&quot;</translation>
    </message>
    <message>
        <source>无法让文件 &quot;%1&quot; 可写</source>
        <translation>Cannot make the file &quot;%1&quot; writable</translation>
    </message>
    <message>
        <source>无法创建文件夹 &quot;%1&quot;</source>
        <translation>Cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>找不到可写的数据文件夹</source>
        <translation>No writable data folder was found</translation>
    </message>
</context>
<context>
    <name>PropertySteps</name>
    <message>
        <source>宽度</source>
        <translation>width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>height</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>opacity</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>background opacity</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>border</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>font size</translation>
    </message>
    <message>
        <source>滚动方向</source>
        <translation>scroll direction</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>scroll speed</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>font</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>text colour</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>background colour</translation>
    </message>
    <message>
        <source>边框样式</source>
        <translation>border style</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>underline</translation>
    </message>
    <message>
        <source>修改%1</source>
        <translation>Change %1</translation>
    </message>
    <message>
        <source>修改文字</source>
        <translation>Change text</translation>
    </message>
    <message>
        <source>加倒影</source>
        <translation>Add reflection</translation>
    </message>
    <message>
        <source>去倒影</source>
        <translation>Remove reflection</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
</context>
<context>
    <name>RestoredData</name>
    <message>
        <source>备份中的 %1 %2，已拒绝此备份。</source>
        <translation>%1 in the backup %2; the backup was refused.</translation>
    </message>
    <message>
        <source>无法创建临时文件夹: %1</source>
        <translation>Cannot create a temporary folder: %1</translation>
    </message>
    <message>
        <source>缺少数据表 %1</source>
        <translation>lacks the table %1</translation>
    </message>
    <message>
        <source>的数据表 %1 缺少列 %2</source>
        <translation>has a table %1 without the column %2</translation>
    </message>
    <message>
        <source>已损坏: %1</source>
        <translation>is damaged: %1</translation>
    </message>
    <message>
        <source>含有本程序不会建立的触发器 %1</source>
        <translation>holds a trigger %1 this program never makes</translation>
    </message>
    <message>
        <source>来自新版程序(数据版本 %1),本程序无法使用</source>
        <translation>comes from a newer program (data version %1) and cannot be used</translation>
    </message>
    <message>
        <source>无法升级到本程序的数据版本: %1</source>
        <translation>cannot be upgraded to this program&apos;s data version: %1</translation>
    </message>
    <message>
        <source>的数据版本 %1 无效</source>
        <translation>has an invalid data version %1</translation>
    </message>
    <message>
        <source>备份文件中没有数据库 %1。</source>
        <translation>The backup file has no database %1.</translation>
    </message>
    <message>
        <source>不是可用的数据库: %1</source>
        <translation>is not a usable database: %1</translation>
    </message>
    <message>
        <source>备份中的界面设计和奖项无法载入，已拒绝此备份: %1</source>
        <translation>The screen design and prizes in the backup cannot be loaded; the backup was refused: %1</translation>
    </message>
    <message>
        <source>备份中的数据无法读取，已拒绝此备份: %1</source>
        <translation>The data in the backup cannot be read; the backup was refused: %1</translation>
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
    <name>SpreadsheetExport</name>
    <message>
        <source>无法创建文件“%1”，请确认文件夹存在并且可以写入</source>
        <translation>Cannot create the file &quot;%1&quot;; please check that the folder exists and can be written</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Cannot create a temporary file</translation>
    </message>
    <message>
        <source>有内容超过了表格单元格允许的 32767 个字符</source>
        <translation>Some content is longer than the 32767 characters a cell allows</translation>
    </message>
    <message>
        <source>记录太多，超过了一个工作表的行数</source>
        <translation>Too many records for the rows of one sheet</translation>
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
    <name>StoredPath</name>
    <message>
        <source>路径 &quot;%1&quot; 不是程序 %2 文件夹中的文件，未读写该文件。</source>
        <translation>The path &quot;%1&quot; is not a file in the program&apos;s %2 folder; it was not read or written.</translation>
    </message>
</context>
<context>
    <name>StoredPrize</name>
    <message>
        <source>(二进制数据)</source>
        <translation>(binary data)</translation>
    </message>
    <message>
        <source>%1为空</source>
        <translation>%1 is empty</translation>
    </message>
    <message>
        <source>%1%2不是 %3 到 %4 之间的整数</source>
        <translation>%1 %2 is not a whole number from %3 to %4</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>code</translation>
    </message>
    <message>
        <source>名额</source>
        <translation>places</translation>
    </message>
    <message>
        <source>中奖几率</source>
        <translation>chance</translation>
    </message>
    <message>
        <source>以下奖项的数据有误，不参与抽奖，请在奖项设置中改正：</source>
        <translation>These prizes have faulty data and take no part in the draw; please correct them in the prize settings:</translation>
    </message>
    <message>
        <source>编号 %1 的奖项</source>
        <translation>the prize with code %1</translation>
    </message>
    <message>
        <source>另有 %1 个奖项数据有误。</source>
        <translation>%1 more prizes have faulty data.</translation>
    </message>
    <message>
        <source>奖项数据有误</source>
        <translation>Faulty prize data</translation>
    </message>
</context>
<context>
    <name>ToolbarItem</name>
    <message>
        <source>停止抽奖</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>开始抽奖</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>取消抽奖</source>
        <translation>Cancel draw</translation>
    </message>
    <message>
        <source>中奖记录</source>
        <translation>Winners&apos; records</translation>
    </message>
    <message>
        <source>关闭声音</source>
        <translation>Sound off</translation>
    </message>
    <message>
        <source>打开声音</source>
        <translation>Sound on</translation>
    </message>
    <message>
        <source>下一轮</source>
        <translation>Next round</translation>
    </message>
    <message>
        <source>返回主页</source>
        <translation>Back to the main window</translation>
    </message>
</context>
<context>
    <name>ValueSlider</name>
    <message>
        <source>%1数值</source>
        <translation>%1 value</translation>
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
    <name>WorkingCopy</name>
    <message>
        <source>无法删除临时文件 &quot;%1&quot;</source>
        <translation>Cannot delete the temporary file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;: %2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法替换文件 &quot;%1&quot;: %2</source>
        <translation>Cannot replace the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>找不到界面设计文件 &quot;%1&quot;</source>
        <translation>The screen design file &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>无法打开界面设计文件 &quot;%1&quot;: %2</source>
        <translation>Cannot open the screen design file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>frmAddJP</name>
    <message>
        <source>增加奖项</source>
        <translation>Add prize</translation>
    </message>
    <message>
        <source>奖项设置</source>
        <translation>Prize settings</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>添加奖项失败:<byte value="xd"/>
</source>
        <translation>Adding the prize failed:<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>frmCamre</name>
    <message>
        <source>拍照</source>
        <translation>Take photo</translation>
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
        <source>重拍</source>
        <translation>Retake</translation>
    </message>
    <message>
        <source>摄像头画面</source>
        <translation>Camera picture</translation>
    </message>
    <message>
        <source>正在开启摄像头...</source>
        <translation>Starting the camera...</translation>
    </message>
    <message>
        <source>摄像头状态</source>
        <translation>Camera status</translation>
    </message>
    <message>
        <source>拍摄的图片</source>
        <translation>Photo taken</translation>
    </message>
    <message>
        <source>打开摄像头失败...</source>
        <translation>The camera could not be opened...</translation>
    </message>
</context>
<context>
    <name>frmDesign</name>
    <message>
        <source>适合窗口</source>
        <translation>Fit window</translation>
    </message>
    <message>
        <source>Tamsu抽奖 - 界面设计</source>
        <translation>Tamsu Draw - Screen design</translation>
    </message>
    <message>
        <source>画布区域</source>
        <translation>Canvas area</translation>
    </message>
    <message>
        <source>正在加载页面...</source>
        <translation>Loading the page...</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>缩放编辑窗口</source>
        <translation>Zoom the editing area</translation>
    </message>
    <message>
        <source>水平滚动</source>
        <translation>Horizontal scroll</translation>
    </message>
    <message>
        <source>垂直滚动</source>
        <translation>Vertical scroll</translation>
    </message>
    <message>
        <source>设计画布</source>
        <translation>Design canvas</translation>
    </message>
    <message>
        <source>保存修改失败: </source>
        <translation>Saving the changes failed: </translation>
    </message>
    <message>
        <source>读取界面数据错误!</source>
        <translation>Reading the screen data failed!</translation>
    </message>
    <message>
        <source>读取背景设置错误!</source>
        <translation>Reading the background settings failed!</translation>
    </message>
    <message>
        <source>找不到抽奖界面的基本设置 (BasicSet)，画布按 %1×%2 显示。</source>
        <translation>The draw screen&apos;s basic settings (BasicSet) are missing; the canvas shows at %1×%2.</translation>
    </message>
    <message>
        <source>AS返回消息：</source>
        <translation>AS reply: </translation>
    </message>
    <message>
        <source>时间：</source>
        <translation>Time: </translation>
    </message>
    <message>
        <source>参数传递错误,数组数量少于5</source>
        <translation>Wrong arguments: fewer than 5 values</translation>
    </message>
    <message>
        <source>坐标数据错误,非数字类型</source>
        <translation>Wrong coordinates: not a number</translation>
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
        <source>上次界面设计留下的图片文件未能全部处理:
</source>
        <translation>Not all picture files left by the last design session could be dealt with:
</translation>
    </message>
    <message>
        <source>上次界面设计有未保存的修改，是否恢复?</source>
        <translation>The last design session left unsaved changes. Restore them?</translation>
    </message>
    <message>
        <source>无法打开界面设计: </source>
        <translation>Cannot open the screen design: </translation>
    </message>
    <message>
        <source>保存失败: </source>
        <translation>Saving failed: </translation>
    </message>
    <message>
        <source>是否保存修改内容?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>系统元件不能复制!</source>
        <translation>System elements cannot be copied!</translation>
    </message>
    <message>
        <source>系统变量不能删除!</source>
        <translation>System variables cannot be deleted!</translation>
    </message>
    <message>
        <source>此项操作将对所有元件的坐标进行重新定位(默认为10,10)

除遇到界面排版混乱或有元件超出可视区，一般情况下不建议使用!
确认要执行此操作么?</source>
        <translation>This moves every element to a new position (10,10 by default).

Use it only when the layout is a mess or elements lie outside the visible area!
Go ahead?</translation>
    </message>
</context>
<context>
    <name>frmJP</name>
    <message>
        <source>注意：当前编辑奖项已经存在中奖记录<byte value="xd"/>
本操作将清除所有与之对应的中奖记录!<byte value="xd"/>
确认要编辑么?</source>
        <translation>Note: this prize already has winners&apos; records.<byte value="xd"/>
This will clear all of its winners&apos; records!<byte value="xd"/>
Edit it anyway?</translation>
    </message>
    <message>
        <source>“删除奖项”将清除与之对应的中奖记录<byte value="xd"/>
确认要删除么?</source>
        <translation>&quot;Delete prize&quot; clears the prize&apos;s winners&apos; records.<byte value="xd"/>
Delete it?</translation>
    </message>
    <message>
        <source>“重置名额”将把每个奖项的奖品名额恢复为设定时的名额，中奖记录保留。<byte value="xd"/>
确认要重置么?</source>
        <translation>&quot;Reset places&quot; puts every prize&apos;s places back to the number set; winners&apos; records are kept.<byte value="xd"/>
Reset?</translation>
    </message>
    <message>
        <source>当前几率 = 下一次抽奖时的真实机会；其他奖品抽完后，剩余奖品的机会会上升。</source>
        <translation>Current chance = the real chance at the next draw; once other prizes are all drawn, the chances of the rest rise.</translation>
    </message>
    <message>
        <source>奖项设置</source>
        <translation>Prize settings</translation>
    </message>
    <message>
        <source>奖项编辑</source>
        <translation>Edit prize</translation>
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
        <source>奖项工具栏</source>
        <translation>Prize toolbar</translation>
    </message>
    <message>
        <source>增加奖项</source>
        <translation>Add prize</translation>
    </message>
    <message>
        <source>删除奖项</source>
        <translation>Delete prize</translation>
    </message>
    <message>
        <source>向下移动</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>向上移动</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>重置名额</source>
        <translation>Reset places</translation>
    </message>
    <message>
        <source>奖项列表</source>
        <translation>Prize list</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>奖品名称</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>名额</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>中奖率(比)</source>
        <translation>Chance (share)</translation>
    </message>
    <message>
        <source>中奖提示</source>
        <translation>Winner message</translation>
    </message>
    <message>
        <source>奖品图片</source>
        <translation>Prize picture</translation>
    </message>
    <message>
        <source>中奖概率</source>
        <translation>Probability</translation>
    </message>
    <message>
        <source>当前几率</source>
        <translation>Current chance</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>找不到对应的名单</source>
        <translation>The matching list was not found</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>保存奖项失败:<byte value="xd"/>
</source>
        <translation>Saving the prize failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>请选择需要删除的奖项!</source>
        <translation>Please select the prizes to delete!</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Delete failed</translation>
    </message>
    <message>
        <source>删除奖项失败:<byte value="xd"/>
</source>
        <translation>Deleting the prize failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>重置名额失败:<byte value="xd"/>
</source>
        <translation>Resetting the places failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>已将 %1 个奖项的奖品名额恢复为设定的名额。</source>
        <translation>The places of %1 prize(s) were put back to the number set.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>移动奖项失败:<byte value="xd"/>
</source>
        <translation>Moving the prize failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>AS 消息</source>
        <translation>AS message</translation>
    </message>
    <message>
        <source>以下奖项没有有效的设定名额，未作改动：</source>
        <translation>These prizes have no valid number set and were left unchanged: </translation>
    </message>
</context>
<context>
    <name>frmLuckList</name>
    <message>
        <source>导出文件</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>抽奖记录</source>
        <translation>Draw records</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>请选择需要删除的名单!</source>
        <translation>Please select the records to delete!</translation>
    </message>
    <message>
        <source>确认要删除选中的中奖人名单么?</source>
        <translation>Delete the selected winners?</translation>
    </message>
    <message>
        <source>确认要清空所有中奖人名单么?</source>
        <translation>Clear all winners?</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>导出名单完毕</source>
        <translation>The list was exported</translation>
    </message>
    <message>
        <source>导出名单失败，无法写入文件“%1”，请确认文件夹存在并且可以写入（%2）</source>
        <translation>Exporting the list failed: cannot write the file &quot;%1&quot;; please check that the folder exists and can be written (%2)</translation>
    </message>
    <message>
        <source>名单导出完毕!</source>
        <translation>The list was exported!</translation>
    </message>
    <message>
        <source>抽奖场次</source>
        <translation>Draw session</translation>
    </message>
    <message>
        <source>验证抽奖</source>
        <translation>Verify draws</translation>
    </message>
    <message>
        <source>用每场的种子重算每次抽奖,核对中奖记录</source>
        <translation>Recompute every draw from each session&apos;s seed and check the winners&apos; records</translation>
    </message>
    <message>
        <source>导出校验文件</source>
        <translation>Export proof file</translation>
    </message>
    <message>
        <source>导出所选场次的种子和每次抽奖,供他人独立验证</source>
        <translation>Export the chosen session&apos;s seed and draws so others can verify them</translation>
    </message>
    <message>
        <source>抽奖场次:</source>
        <translation>Draw session:</translation>
    </message>
    <message>
        <source>当前共有：     条信息</source>
        <translation>Records in all:</translation>
    </message>
    <message>
        <source>记录条数</source>
        <translation>Number of records</translation>
    </message>
    <message>
        <source>当前共有：</source>
        <translation>In all:</translation>
    </message>
    <message>
        <source>条信息</source>
        <translation>records</translation>
    </message>
    <message>
        <source>选择全部</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>按时间查询</source>
        <translation>By time</translation>
    </message>
    <message>
        <source>按奖品查询</source>
        <translation>By prize</translation>
    </message>
    <message>
        <source>查询方式</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>中奖记录</source>
        <translation>Winners&apos; records</translation>
    </message>
    <message>
        <source>导出(*.xls)</source>
        <translation>Export (*.xls)</translation>
    </message>
    <message>
        <source>导出为Excel文件</source>
        <translation>Export as an Excel file</translation>
    </message>
    <message>
        <source>导出(*.txt)</source>
        <translation>Export (*.txt)</translation>
    </message>
    <message>
        <source>导出为txt文件</source>
        <translation>Export as a text file</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>删除全部</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>数据导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>包含已作废记录</source>
        <translation>Include voided records</translation>
    </message>
    <message>
        <source>导出时也写出已作废的中奖记录,并加一列作废时间和原因</source>
        <translation>Also export voided records, with a column for when and why they were voided</translation>
    </message>
    <message>
        <source>数据修改</source>
        <translation>Change data</translation>
    </message>
    <message>
        <source>第 %1 场 %2  %3</source>
        <translation>Session %1 %2  %3</translation>
    </message>
    <message>
        <source>校验文件导出完毕</source>
        <translation>The proof file was exported</translation>
    </message>
    <message>
        <source>导出校验文件失败,无法写入文件“%1”(%2)</source>
        <translation>Exporting the proof file failed: cannot write the file &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>注意：此操作不可还原。</source>
        <translation>Note: this cannot be undone.</translation>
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
        <translation>Prizes and chances</translation>
    </message>
    <message>
        <source>2.界面设置</source>
        <translation>2. Screen design</translation>
    </message>
    <message>
        <source>设置界面背景、界面风格</source>
        <translation>Backgrounds and style</translation>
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
<context>
    <name>frmSetDesign</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background settings</translation>
    </message>
    <message>
        <source>背景模式</source>
        <translation>Background mode</translation>
    </message>
    <message>
        <source>全屏显示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>固定大小</source>
        <translation>Fixed size</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>颜色值</source>
        <translation>Colour value</translation>
    </message>
    <message>
        <source>背景宽</source>
        <translation>Background width</translation>
    </message>
    <message>
        <source>背景高</source>
        <translation>Background height</translation>
    </message>
    <message>
        <source>背景模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>背景颜色：</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>背景宽：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>像素</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>背景高：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>背景图片</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Picture preview</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>选择..</source>
        <translation>Choose..</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Picture file</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>显示：</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>读取背景设置错误!
</source>
        <translation>Reading the background settings failed!
</translation>
    </message>
    <message>
        <source>找不到图片文件 &quot;%1&quot;，请重新选择图片。</source>
        <translation>The picture file &quot;%1&quot; is missing; please choose the picture again.</translation>
    </message>
    <message>
        <source>保存背景设置时发生错误!
</source>
        <translation>Saving the background settings failed!
</translation>
    </message>
</context>
</TS>
