#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DebugLogger;
}

// Collects text lines in a read-only view that its button clears.
class DebugLogger : public QDialog
{
public:
    explicit DebugLogger(QWidget* parent = nullptr);
    ~DebugLogger() override;

    // Adds the text as a new paragraph.
    void append(const QString& text);

private:
    std::unique_ptr<Ui::DebugLogger> m_ui;
};
