#include "mainwindow/DebugLogger.h"

#include "ui_DebugLogger.h"

#include <QScrollBar>
#include <QTextCursor>

DebugLogger::DebugLogger(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DebugLogger)
{
    m_ui->setupUi(this);
    connect(m_ui->clearLogButton, &QPushButton::clicked, m_ui->receivedMessagesEdit, &QTextEdit::clear);
}

DebugLogger::~DebugLogger() = default;

void DebugLogger::append(const QString& text)
{
    // Inserted as plain text: a line holding '<' is shown as it is, not read as markup.
    QTextEdit* view = m_ui->receivedMessagesEdit;
    QScrollBar* scroll = view->verticalScrollBar();
    // Read before inserting, so the view follows new text only when it already showed the end. A
    // user who has scrolled up keeps their place.
    const bool atBottom = scroll->value() >= scroll->maximum();
    QTextCursor cursor(view->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    // No break goes before the first line, so the view does not open with an empty paragraph.
    if (!view->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    if (atBottom)
        scroll->setValue(scroll->maximum());
}
