/*
 * Lays out the screen parameters as rows of caption and value, with a picture label to their
 * right. The constructor walks a local table, creates both labels of each row and stores the value
 * label in its member; the values start empty.
 */
#include "mainform/uMonitorParamsPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The parent owns the label, so nothing here deletes it.
QLabel *Label(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Names and ports come from project files and cards: never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TMonitorParamsPanel::TMonitorParamsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelMonitorParams"));
    auto *row = new QHBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const struct
    {
        const char *label;
        const char16_t *caption;
        // Address of the member that receives the row's value label, so a new row needs only a
        // member and a table entry.
        QLabel **value;
        const char *valueName;
    } lines[] = {
        {"LabelCardModel", u"型号：", &txtCardModel, "txtCardModel"},
        {"LabelMonitorWidth", u"宽度：", &txtMonitorWidth, "txtMonitorWidth"},
        {"LabelMonitorHeight", u"高度：", &txtMonitorHeight, "txtMonitorHeight"},
        {"LabelMonitorColorMode", u"颜色：", &txtMonitorColorMode, "txtMonitorColorMode"},
        {"LabelMonitorConnectMode", u"方式：", &txtMonitorConnectMode, "txtMonitorConnectMode"},
        {"LabelMonitorConnectPort", u"端口：", &txtMonitorConnectPort, "txtMonitorConnectPort"},
    };
    int line = 0;
    for (const auto &entry : lines) {
        grid->addWidget(Label(this, QLatin1String(entry.label), QString::fromUtf16(entry.caption)), line, 0,
                        Qt::AlignRight);
        *entry.value = Label(this, QLatin1String(entry.valueName));
        grid->addWidget(*entry.value, line, 1);
        ++line;
    }
    // After the loop line is 6, one past the last row: that empty row takes the spare height and
    // keeps the others together at the top.
    grid->setRowStretch(line, 1);
    grid->setColumnMinimumWidth(1, 160);
    ImageProductInfo = Label(this, QStringLiteral("ImageProductInfo"));
    ImageProductInfo->setFixedSize(240, 200);
    // The picture is stretched to the fixed 240 by 200 without keeping its proportions.
    ImageProductInfo->setScaledContents(true);
    row->addLayout(grid);
    row->addWidget(ImageProductInfo, 0, Qt::AlignTop);
    row->addStretch(1);
}
