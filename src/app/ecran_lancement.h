#pragma once

// The launch screen: the logo and the "Kovalu" wordmark on white, shown until the stored session
// is known. It calls `fin` once, right after its first frame has been drawn.
#include <QWidget>

#include <functional>

namespace Kovalu::App {

class EcranLancement : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kLogo = ":/assets/images/logo.png";
    static constexpr int kTailleLogo = 112;

    explicit EcranLancement(std::function<void()> fin, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void terminer();

    std::function<void()> _fin;
    bool _premiereImage = false;
    bool _termine = false;
};

} // namespace Kovalu::App
