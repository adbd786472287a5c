#pragma once

// The standard button: 52 high (44 compact), radius 12, Inter 15/600 label, an optional icon.
// Without an action, or while loading (a spinner replaces the label), it is disabled.
//   auto *b = new AppButton("Annuler", [this] { annuler(); }, AppButtonVariant::secondary);
//   b->setLoading(true);
#include <QPushButton>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace Kovalu::Shared {

class Appui;

enum class AppButtonVariant { primary, secondary, outlined, texte };

class AppButton : public QPushButton {
    Q_OBJECT
public:
    explicit AppButton(const QString &libelle, std::function<void()> action = {},
                       AppButtonVariant variant = AppButtonVariant::primary, QWidget *parent = nullptr);

    void setAction(std::function<void()> action);
    void setIcone(std::optional<char16_t> codePoint);
    void setLoading(bool loading);
    void setFullWidth(bool fullWidth);
    void setCompact(bool compact);
    // Replaces the variant's accent (a destructive action in red).
    void setAccent(const QColor &accent);

    bool loading() const { return _loading; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void majEtat();

    std::function<void()> _action;
    AppButtonVariant _variant;
    std::optional<char16_t> _icone;
    std::optional<QColor> _accent;
    bool _loading = false;
    bool _fullWidth = false;
    bool _compact = false;
    QVariantAnimation _rotation;
};

} // namespace Kovalu::Shared
