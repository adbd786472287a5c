#pragma once

// The on-screen keypad for four-digit codes: four dots, a 3×4 keypad, the computer's keyboard
// too. The fourth digit hands the code to the completion action and the pad waits for its
// verdict (busy: nothing typed or erased meanwhile); a refusal shakes the dots and clears them,
// an acceptance keeps them filled. Each dot fills and empties over 150 ms. A completion action that throws counts as a refusal, so the
// pad never stays busy.
//   auto *pad = new ClavierPin([this](QString code) -> QCoro::Task<bool> { co_return co_await verifier(code); });
#include "framework/async/stop_token.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace Kovalu::Shared {

class ClavierPin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongueur = 4;
    using Completion = std::function<QCoro::Task<bool>(QString)>;

    explicit ClavierPin(Completion completion, QWidget *parent = nullptr);

    void setEnabledPad(bool enabled);
    void setDark(bool dark);
    void setAutofocus(bool autofocus) { _autofocus = autofocus; }

    QString code() const { return _code; }
    bool busy() const { return _busy; }
    bool bloque() const { return !_enabled || _busy; }
    qreal decalageSecousse() const;
    // How full dot `index` is drawn, 0 to 1: a dot fills and empties over 150 ms.
    qreal remplissagePoint(int index) const;

    void taper(const QString &chiffre);
    void effacer();

    QSize sizeHint() const override;

signals:
    // After each verdict: accepted or refused (the shake, if any, is over).
    void verdict(bool accepte);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> soumettre(QString code);
    void animerPoint(int index, bool seRemplit);
    // Key index 0..11 under a point (9 is the empty place, 10 is "0", 11 is erase), or -1.
    int toucheA(const QPointF &point) const;
    QRectF rectTouche(int index) const;
    bool toucheActive(int index) const;

    Completion _completion;
    QString _code;
    bool _busy = false;
    bool _enabled = true;
    bool _dark = false;
    bool _autofocus = false;
    int _pressee = -1;
    QVariantAnimation _secousse;
    QVariantAnimation _rotation;
    QVariantAnimation _point;
    int _pointAnime = -1;
    bool _pointSeRemplit = true;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Shared
