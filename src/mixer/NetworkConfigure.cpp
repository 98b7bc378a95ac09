/*
 * Runs the network settings dialog. setData shows a unit's settings and remembers its two texts,
 * and the manual radio button enables or disables the two fields. networkParameters checks both
 * texts and wraps them in a NetworkParameterResult. While the user types, both fields carry a
 * regular-expression validator; the static checks then apply numeric rules on top. The result
 * group starts from default subjects, which its constructor at once overwrites with the accepted
 * values and a send flag of 1.
 */
#include "mixer/NetworkConfigure.h"

#include "store/RegExps.h"

#include <QRegularExpressionValidator>
#include <QVector>
#include <algorithm>
#include <array>
#include <optional>

#include "ui_NetworkConfigure.h"

namespace {

// The four numbers of a dotted text, or nothing when one is not a decimal number.
std::optional<std::array<int, 4>> dottedNumbers(const QString& text)
{
    // Splits on dots; "1.2.3" or "1.2.3.4.5" give a part count other than 4, and an empty or
    // non-numeric part fails the base-10 parse.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> numbers{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[size_t(i)] = parts.at(i).toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

bool matchesWhole(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(pattern.pattern()),
                                      pattern.patternOptions());
    return anchored.match(text).hasMatch();
}

} // namespace

NetworkParameterResult::NetworkParameterResult(bool manually, const QString& ipAddress,
                                               const QString& subnetMask)
    : m_isManually(newUIntSubject(0))
    , m_ipAddress(newStringSubject(QStringLiteral("0.0.0.0")))
    , m_subnetMask(newStringSubject(QStringLiteral("255.255.255.0")))
    , m_isSendToDevice(newUIntSubject(0))
{
    name = QStringLiteral("NetworkConfigure");
    // The base's public pointers refer to subjects this object owns, so they are valid only while
    // it lives.
    isManually = m_isManually.get();
    this->ipAddress = m_ipAddress.get();
    this->subnetMask = m_subnetMask.get();
    isSendToDevice = m_isSendToDevice.get();
    // The initializer defaults are replaced here; the send flag is set to 1 in every case.
    isManually->assignValue(manually ? 1u : 0u);
    this->ipAddress->assignValue(ipAddress);
    this->subnetMask->assignValue(subnetMask);
    isSendToDevice->assignValue(1u);
}

NetworkConfigure::NetworkConfigure(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::NetworkConfigure)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    for (QLineEdit* edit : {m_ui->ipAddressLineEdit, m_ui->subnetMaskLineEdit})
        edit->setValidator(new QRegularExpressionValidator(ipAddressRegExp, edit));
    // Checking or unchecking the manual button enables or disables both fields.
    connect(m_ui->manuallyButton, &QRadioButton::toggled, this, [this](bool checked) {
        m_ui->ipAddressLineEdit->setEnabled(checked);
        m_ui->subnetMaskLineEdit->setEnabled(checked);
    });
}

NetworkConfigure::~NetworkConfigure() = default;

void NetworkConfigure::setData(bool isManually, const QString& ipAddress, const QString& subnetMask)
{
    m_ui->automaticallyButton->setChecked(!isManually);
    m_ui->manuallyButton->setChecked(isManually);
    m_ui->ipAddressLineEdit->setEnabled(isManually);
    m_ui->subnetMaskLineEdit->setEnabled(isManually);
    m_ui->ipAddressLineEdit->setText(ipAddress);
    m_ui->subnetMaskLineEdit->setText(subnetMask);
    // Kept so that networkParameters can restore the fields when it refuses the edited texts.
    m_ipAddress = ipAddress;
    m_subnetMask = subnetMask;
}

std::unique_ptr<NetworkParameterResult> NetworkConfigure::networkParameters()
{
    const QString ip = m_ui->ipAddressLineEdit->text();
    const QString mask = m_ui->subnetMaskLineEdit->text();
    // Both texts are checked even when automatic is chosen, so a bad disabled field still blocks
    // acceptance.
    if (!isValidIpAddress(ip) || !isValidSubnetMask(mask)) {
        m_ui->ipAddressLineEdit->setText(m_ipAddress);
        m_ui->subnetMaskLineEdit->setText(m_subnetMask);
        return nullptr;
    }
    return std::make_unique<NetworkParameterResult>(m_ui->manuallyButton->isChecked(), ip, mask);
}

bool NetworkConfigure::isValidIpAddress(const QString& text)
{
    if (!matchesWhole(ipAddressRegExp, text))
        return false;
    const auto a = dottedNumbers(text);
    if (!a)
        return false;
    if ((*a)[0] > 223)
        return false;
    // Any x.0.0.0 is refused, e.g. 10.0.0.0.
    if ((*a)[1] == 0 && (*a)[2] == 0 && (*a)[3] == 0)
        return false;
    if ((*a)[2] == 255 && (*a)[3] == 255)
        return false;
    return true;
}

bool NetworkConfigure::isValidSubnetMask(const QString& text)
{
    // Each allowed number has its one bits contiguous from the top of the byte.
    static const std::array<int, 9> kMaskNumbers = {0, 128, 192, 224, 240, 248, 252, 254, 255};
    if (!matchesWhole(ipAddressFormatRegExp, text))
        return false;
    const auto m = dottedNumbers(text);
    if (!m)
        return false;
    int previous = 255;
    int zeros = 0;
    int full = 0;
    for (int n : *m) {
        if (std::find(kMaskNumbers.begin(), kMaskNumbers.end(), n) == kMaskNumbers.end() || n > previous)
            return false;
        previous = n;
        zeros += n == 0 ? 1 : 0;
        full += n == 255 ? 1 : 0;
    }
    if (zeros + full < 3)
        return false;
    return (*m)[0] != 0 && full != 4;
}
