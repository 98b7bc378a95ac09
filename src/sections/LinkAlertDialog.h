#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class LinkAlertDialog;
}

// Asks before a link copies channel 1 onto channel 2; Ok accepts.
class LinkAlertDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LinkAlertDialog(QWidget* parent = nullptr);
    ~LinkAlertDialog() override;

    // 0: the inputs are about to be linked; any other value: the outputs.
    void setDirection(int direction);

private:
    std::unique_ptr<Ui::LinkAlertDialog> m_ui;
};
