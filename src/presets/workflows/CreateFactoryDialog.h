#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CreateFactoryDialog;
}

// Lets the user pick the models a new factory file supports: available models on
// the left, supported ones on the right. supportedModels() gives the mask once the
// dialog was accepted: 1 ZOR-ONE, 2 ZOR-TWO, 3 both (3 until then).
class CreateFactoryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CreateFactoryDialog(QWidget* parent = nullptr);
    ~CreateFactoryDialog() override;

    int supportedModels() const { return m_supportedModels; }

private:
    void connectSignals();
    void initTables();
    void updateOkButton();
    bool containsModel(const QString& model) const;
    bool containsModelOne() const;
    bool containsModelTwo() const;
    void insertModelRow(int row, const QString& model);
    void addAllModels();
    void addSelectedModels();
    void removeSelectedModels();
    void removeAllModels();
    void updateSupportedModels();

    std::unique_ptr<Ui::CreateFactoryDialog> ui;
    int m_supportedModels = 3;
};
