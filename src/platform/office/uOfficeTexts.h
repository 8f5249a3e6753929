/*
 * Holds the Chinese wording of the office import's messages as compile-time constants, each
 * pairing a lookup key with a text. The texts carry printf-style placeholders, so whoever formats
 * one must pass arguments matching its %s and %d in number, type and order. Some are whole
 * messages naming the document, others are short reasons without a name that can fill a
 * placeholder of another text.
 */
#pragma once

#include "uMessageText.h"

// What the office import tells the user.
namespace OfficeTexts {

inline constexpr TMessageText NotInstalled{
    "Office.NotInstalled", u"没有找到 LibreOffice（soffice），Word、Excel 和网页文档无法导入。"
                           u"请安装 libreoffice-writer-nogui 和 libreoffice-calc-nogui。"};
// Takes the document's name first and then the limit in whole seconds, so a limit kept in
// milliseconds has to be divided before it is passed.
inline constexpr TMessageText TimedOut{"Office.TimedOut", u"转换“%s”超过 %d 秒，已停止；该文档没有页面。"};
inline constexpr TMessageText Stalled{
    "Office.Stalled", u"转换“%s”时 LibreOffice 没有任何进展（不占用处理器时间，也没有输出），已结束并重新启动一次，"
                      u"仍然没有进展；该文档没有页面。"};
// Tells only of the first launch and the restart, not of how the second launch ended; Stalled
// covers the case where that one hung too.
inline constexpr TMessageText Restarted{"Office.Restarted",
                                        u"（LibreOffice 第一次启动后没有任何进展，已结束并重新启动。）"};
inline constexpr TMessageText Cancelled{"Office.Cancelled", u"转换“%s”已取消。"};
// The key starts with "Comm." unlike its neighbours, so a search by the "Office." prefix does not
// find it.
inline constexpr TMessageText NoNetworkFence{
    "Comm.OfficeNoNetworkFence",
    u"“%s”没有转换：这类文档（Word 97、Excel 97 等二进制文档及其模板、RTF）可能让 LibreOffice "
    u"连接网络，而本系统不允许在断网的环境中运行它（unshare 需要用户和网络命名空间）。"
    u"请将文档另存为 .docx 或 .xlsx 后再导入。"};
inline constexpr TMessageText Missing{"Office.Missing", u"文件“%s”不存在。"};
inline constexpr TMessageText BadRegion{"Office.BadRegion", u"区域大小无效。"};
// The second placeholder takes the reason, for which a nameless sentence such as Unreadable or
// WorkFiles fits.
inline constexpr TMessageText Failed{"Office.Failed", u"无法转换 Office 文档“%s”：%s"};
inline constexpr TMessageText Unreadable{"Office.Unreadable",
                                         u"LibreOffice 无法读取该文档，它可能已损坏，或不是扩展名所表示的格式。"};
inline constexpr TMessageText SourceUnreadable{"Office.SourceUnreadable", u"文档无法读取。"};
inline constexpr TMessageText WorkFiles{"Office.WorkFiles", u"临时文件无法写入。"};
inline constexpr TMessageText TargetUnwritable{"Office.TargetUnwritable", u"转换结果无法保存。"};
inline constexpr TMessageText NoPdfReader{"Office.NoPdfReader", u"缺少读取 PDF 页面的模块（libpavix_pdf.so）。"};
// A file whose content is not what its name says, told before anything converts it.
inline constexpr TMessageText NotAsNamed{"Office.NotAsNamed", u"它不是扩展名所表示的格式。%s"};
// The first placeholder is the extension without its dot, which the text supplies itself: "docx"
// shows as “.docx”.
inline constexpr TMessageText KindPackage{"Office.KindPackage", u"“.%s”文件应是含有 %s 文档各部分的 ZIP 压缩包。"};
inline constexpr TMessageText KindCompound{"Office.KindCompound", u"“.%s”文件应是 Office 97-2003 的复合文档。"};
inline constexpr TMessageText KindRtf{"Office.KindRtf", u"“.%s”文件应以 RTF 的开头“{\\rtf”开始。"};
inline constexpr TMessageText KindWebPage{"Office.KindWebPage", u"“.%s”文件应是以标记开头的网页（HTML）。"};
inline constexpr TMessageText KindWebArchive{"Office.KindWebArchive", u"“.%s”文件应是 MIME 格式的网页档案或 HTML 网页。"};
inline constexpr TMessageText KindFlat{"Office.KindFlat", u"“.%s”文件应是 OpenDocument 的 XML 文档。"};

// A text added above must be entered here by hand, or code walking this array misses it. The
// constants are inline, so these addresses are the same in every source file.
inline constexpr const TMessageText *All[] = {&NotInstalled, &TimedOut, &Stalled, &Restarted,
                                              &Cancelled, &NoNetworkFence, &Missing, &BadRegion,
                                              &Failed, &Unreadable, &SourceUnreadable, &WorkFiles,
                                              &TargetUnwritable, &NoPdfReader, &NotAsNamed, &KindPackage,
                                              &KindCompound, &KindRtf, &KindWebPage, &KindWebArchive,
                                              &KindFlat};

} // namespace OfficeTexts
