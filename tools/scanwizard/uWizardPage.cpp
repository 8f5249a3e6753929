/*
 * Wraps a page's FillControls in a flag that makes Handling false, so stored values put into the
 * controls are not applied back as the operator's changes.
 */
#include "uWizardPage.h"

#include <QPalette>

TWizardPage::TWizardPage(TWizardImages &images, const QString &objectName, QWidget *parent)
    : QWidget(parent), m_images(images)
{
    setObjectName(objectName);
}

void TWizardPage::Fill()
{
    m_filling = true;
    FillControls();
    m_filling = false;
}

QLabel *TWizardPage::MakeHint(const QString &text)
{
    auto *hint = new QLabel(text, this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(palette);
    return hint;
}
