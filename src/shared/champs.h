#pragma once

// The form inputs. The owner keeps the text and the selected values; the elements report changes.
//   AppTextField    label above, leading icon (20), optional trailing widget, validator whose
//                   French message shows under the field in red; valider() runs it.
//   MontantField    whole francs as digits only (anything else typed or pasted is dropped),
//                   IBM Plex Mono 22/600 with a "FCFA" suffix.
//   ChampRecherche  48 high, search icon, a clear button while it holds text.
//   SelecteurPilule equal columns on a grey track, a white thumb sliding under the selection.
//   compteurDiscret "45/50" once 80 % of a maximum length is reached, otherwise nothing.
#include <QLineEdit>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace Kovalu::Shared {

std::optional<QString> compteurDiscret(int currentLength, std::optional<int> maxLength);

class AppTextField : public QWidget {
    Q_OBJECT
public:
    using Validateur = std::function<std::optional<QString>(const QString &)>;
    AppTextField(const QString &label, const QString &hint, char16_t icone, QWidget *parent = nullptr);

    QLineEdit *champ() const { return _champ; }
    QString text() const { return _champ->text(); }
    void setTrailing(QWidget *element);
    void setObscured(bool obscured);
    void setValidator(Validateur validateur) { _validateur = std::move(validateur); }
    void setMaxLength(int maximum);
    // Runs the validator and shows its message; true when the text is valid.
    bool valider();
    QString erreur() const;

signals:
    void textChanged(const QString &texte);
    void submitted(const QString &texte);

private:
    void montrerErreur(const std::optional<QString> &message);

    QLineEdit *_champ;
    QLabel *_erreur;
    QLabel *_compteur;
    Validateur _validateur;
};

class MontantField : public QLineEdit {
    Q_OBJECT
public:
    explicit MontantField(const QString &hint = QStringLiteral("0"), QWidget *parent = nullptr);
    void setAutofocus(bool autofocus) { _autofocus = autofocus; }

signals:
    void change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool _autofocus = false;
};

class ChampRecherche : public QLineEdit {
    Q_OBJECT
public:
    explicit ChampRecherche(const QString &hint, QWidget *parent = nullptr);
    QToolButton *boutonEffacer() const { return _effacer; }

signals:
    void change(const QString &texte);

private:
    QToolButton *_effacer;
};

class SelecteurPilule : public QWidget {
    Q_OBJECT
public:
    using Option = QPair<QVariant, QString>;
    // At least one option.
    SelecteurPilule(QList<Option> options, QVariant selection, QWidget *parent = nullptr);
    void setSelection(const QVariant &valeur);
    // One glyph per option, drawn before its label (none by default).
    void setIcones(QList<char16_t> icones);
    int indexSelectionne() const;
    // Position of the thumb, in columns (animated between whole values).
    QSize sizeHint() const override;

signals:
    void change(const QVariant &valeur);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<Option> _options;
    QList<char16_t> _icones;
    QVariant _selection;
    qreal _position = 0;
    QVariantAnimation _glisse;
};

} // namespace Kovalu::Shared
