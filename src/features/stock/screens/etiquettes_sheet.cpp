/*
 * Builds a sheet that previews one product's barcode label, lets the user set the number of
 * copies, and prints them or turns them into a PDF. montrerEtiquettes creates the widget inside a
 * modal sheet; an output button then launches lancer, which sends identical labels to the receipt
 * printer, or generates a PDF that goes on to printing or sharing. _nombre and _enCours are the
 * shared state: majBoutons derives the buttons from them and has to run after either one changes.
 * lancer is a coroutine that can outlive the widget, so it checks its stop token after waiting,
 * before it touches members again.
 */
#include "features/stock/screens/etiquettes_sheet.h"

#include "core/impression_pdf.h"
#include "core/liens_externes.h"
#include "core/partage.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/documents/etiquettes_pdf.h"
#include "shared/documents/impression_pdf.h"
#include "shared/documents/partage_pdf.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/impression/codes_barres.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

// The fallback for failures that bring no message of their own; lancer shows a printer failure
// with the text of its exception instead.
const QString kEchec = u"Les étiquettes n'ont pas pu être préparées. Réessayez."_s;

// Plain text format is forced because product names and codes pass through here: with QLabel's
// automatic detection, a name containing markup would be rendered as rich text instead of shown as
// typed.
QLabel *texte(const QString &contenu, const Theme::TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(contenu, parent);
    Theme::appliquerStyle(l, style);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The icon is a character drawn in the icon font, so it takes its colour from the style sheet,
// including the faded one when disabled. The radius of 22 is half of the 44 pixel side, which
// makes the button round; change both together.
QToolButton *boutonPas(char16_t icone, const QString &infobulle, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setToolTip(infobulle);
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(22));
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { background: %1; color: %2; border: none; border-radius: 22px; }"
                     u"QToolButton:disabled { color: %3; }"_s.arg(Theme::couleur(Theme::Couleurs::grisClair).name(),
                                                                   Theme::couleur(Theme::Couleurs::encre).name(),
                                                                   Theme::couleur(Theme::Couleurs::encreEteinte).name()));
    return b;
}

// The name on one line, cut with an ellipsis to the label's width.
class NomElide : public QLabel {
public:
    NomElide(QString nom, QWidget *parent) : QLabel(parent), _nom(std::move(nom))
    {
        Theme::appliquerStyle(this, Theme::Styles::titleSmall());
        setToolTip(_nom);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The cut is made again from the full name at each resize. Starting from the label's own
        // text would lose characters for good once the label had been narrow.
        setText(fontMetrics().elidedText(_nom, Qt::ElideRight, width()));
        QLabel::resizeEvent(event);
    }
    // A minimum width of 0 lets the layout make the label narrower than its current text;
    // otherwise a long name would resist shrinking and the ellipsis would not come into play.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    QString _nom;
};

} // namespace

ServicesEtiquettes servicesEtiquettes(State::ProviderContainer &container)
{
    // The values follow the field order of ServicesEtiquettes: label printer, sharing, PDF
    // printer, links. They are read once, so a sheet already open keeps the services it was given.
    return {container.read(Shared::Impression::thermalPrintServiceProvider), container.read(Core::shareProvider),
            container.read(Core::pdfPrinterProvider), container.read(Core::urlLauncherProvider)};
}

BarresCode::BarresCode(QString code, QWidget *parent) : QWidget(parent), _code(std::move(code))
{
    setFixedHeight(64);
}

// Computes the elements again at each paint and stretches them to the current width, so a resize
// needs no cached geometry. The code's own units are converted by one common scale, which keeps
// the proportions between bars and gaps.
void BarresCode::paintEvent(QPaintEvent *)
{
    QList<Shared::Impression::ElementCode> elements;
    try {
        elements = Shared::Impression::elementsCode(_code);
    } catch (...) {
        return; // a code the symbology cannot carry: no bars, no message
    }
    // The extent is the furthest right edge among the elements, light ones included. With an
    // extent of 100 and a widget 200 pixels wide the scale is 2, so a dark element at 10 with a
    // width of 3 is painted from 20 to 26.
    qreal etendue = 0;
    for (const auto &e : elements)
        etendue = std::max(etendue, e.gauche + e.largeur);
    // An empty list leaves the extent at 0, which would make the scale below a division by zero.
    if (etendue <= 0)
        return;
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const qreal echelle = width() / etendue;
    for (const auto &e : elements)
        if (e.sombre)
            p.drawRect(QRectF(e.gauche * echelle, 0, e.largeur * echelle, height()));
}

int nombreEtiquettesInitial(qint64 stock)
{
    // The clamp works on 64 bits and the cast comes after it, so a huge stock cannot wrap around
    // to a wrong int. A stock of -3 gives 1, 12 gives 12 and 5000 gives 200.
    return int(std::clamp<qint64>(stock, 1, kEtiquettesMax));
}

// The count is clamped here too, so a caller that builds the widget directly cannot break the 1 to
// 200 range. The strings are moved into the members first, which is why the body reads _code and
// _nom and not the parameters.
EtiquettesSheet::EtiquettesSheet(ServicesEtiquettes services, QString code, QString nom, int nombre, double prix,
                                 QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _code(std::move(code)), _nom(std::move(nom)), _prix(prix),
      _nombre(nombreEtiquettesInitial(nombre))
{
    setObjectName(u"EtiquettesSheet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(12);
    colonne->addWidget(texte(u"Étiquettes code-barres"_s, Theme::Styles::titleLarge(), this));
    auto *explication = texte(u"À coller sur chaque article : on le vend ensuite en scannant l'étiquette."_s,
                              Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce), this);
    explication->setWordWrap(true);
    colonne->addWidget(explication);

    // The preview: a white card the width of a sticker.
    auto *carte = new QWidget(this);
    carte->setObjectName(u"apercuEtiquette"_s);
    carte->setAttribute(Qt::WA_StyledBackground);
    carte->setFixedWidth(260);
    carte->setStyleSheet(u"#apercuEtiquette { background: white; border: 1px solid %1; border-radius: 12px; }"_s.arg(
        Theme::couleur(Theme::Couleurs::bordure).name()));
    auto *apercu = new QVBoxLayout(carte);
    apercu->setContentsMargins(14, 12, 14, 12);
    apercu->setSpacing(6);
    apercu->addWidget(new NomElide(_nom, carte));
    apercu->addWidget(new BarresCode(_code, carte));
    auto *texteCode = texte(_code, Theme::Styles::labelSmall().avecEspacement(2).avecCouleur(Theme::Couleurs::encre), carte);
    texteCode->setObjectName(u"codeApercu"_s);
    texteCode->setAlignment(Qt::AlignHCenter);
    apercu->addWidget(texteCode);
    auto *prixApercu = texte(Shared::AmountText::format(_prix), Theme::Styles::titleMedium(), carte);
    prixApercu->setObjectName(u"prixApercu"_s);
    prixApercu->setAlignment(Qt::AlignHCenter);
    apercu->addWidget(prixApercu);
    colonne->addWidget(carte, 0, Qt::AlignHCenter);

    auto *ligneNombre = new QHBoxLayout;
    ligneNombre->setSpacing(10);
    ligneNombre->addWidget(texte(u"Nombre d'étiquettes"_s, Theme::Styles::bodyLarge(), this), 1);
    _moins = boutonPas(Shared::Icones::retirer, u"Une de moins"_s, this);
    _moins->setObjectName(u"moins"_s);
    _compteur = texte(QString::number(_nombre), Theme::Styles::titleMedium(), this);
    _compteur->setObjectName(u"compteur"_s);
    _compteur->setAlignment(Qt::AlignCenter);
    _compteur->setMinimumWidth(40);
    _plus = boutonPas(Shared::Icones::ajouter, u"Une de plus"_s, this);
    _plus->setObjectName(u"plus"_s);
    connect(_moins, &QToolButton::clicked, this, [this] { changerNombre(-1); });
    connect(_plus, &QToolButton::clicked, this, [this] { changerNombre(1); });
    ligneNombre->addWidget(_moins);
    ligneNombre->addWidget(_compteur);
    ligneNombre->addWidget(_plus);
    colonne->addLayout(ligneNombre);

    // Makes one output button bound to its Sortie. The click launches the coroutine without
    // waiting for it; progress and result come back through majBoutons and the snackbars.
    const auto bouton = [this](const QString &libelle, char16_t icone, Sortie sortie, Shared::AppButtonVariant variante,
                               const QString &nom) {
        auto *b = new Shared::AppButton(libelle, [this, sortie] { Async::launch(lancer(sortie)); }, variante, this);
        b->setObjectName(nom);
        b->setIcone(icone);
        b->setFullWidth(true);
        return b;
    };
    _ticket = bouton(u"Imprimer sur l'imprimante de caisse"_s, Shared::Icones::imprimer, Sortie::ticket,
                     Shared::AppButtonVariant::primary, u"ticket"_s);
    _a4 = bouton(u"Feuille A4 d'autocollants (PDF)"_s, Shared::Icones::pdf, Sortie::a4, Shared::AppButtonVariant::outlined, u"a4"_s);
    _envoyer = bouton(u"Envoyer le PDF (pour l'imprimer au cyber)"_s, Shared::Icones::partager, Sortie::envoyer,
                      Shared::AppButtonVariant::outlined, u"envoyer"_s);
    colonne->addSpacing(4);
    colonne->addWidget(_ticket);
    colonne->addWidget(_a4);
    colonne->addWidget(_envoyer);
    colonne->addStretch(1);
    // Has to come last: majBoutons dereferences the two step buttons and the three output buttons,
    // which are null until the lines above have created them.
    majBoutons();
}

QList<Shared::Impression::EtiquetteProduit> EtiquettesSheet::etiquettes() const
{
    // The parentheses select the constructor that repeats one value: a count of 3 gives three
    // equal labels. Braces around both arguments could be read as a list of elements.
    return QList<Shared::Impression::EtiquetteProduit>(_nombre, {_nom, _code, _prix});
}

QString EtiquettesSheet::nomFichier() const
{
    return u"etiquettes-"_s + _code + u".pdf"_s;
}

void EtiquettesSheet::changerNombre(int pas)
{
    // The count is frozen while an output runs, so the number on screen stays the one being
    // printed.
    if (_enCours)
        return;
    _nombre = std::clamp(_nombre + pas, 1, kEtiquettesMax);
    _compteur->setText(QString::number(_nombre));
    majBoutons();
}

// Sets the buttons from _nombre and _enCours alone, so it can be called at any time. When idle, a
// count of 1 disables the minus button and 200 disables the plus button; while an output runs both
// are disabled.
void EtiquettesSheet::majBoutons()
{
    const bool libre = !_enCours;
    _moins->setEnabled(libre && _nombre > 1);
    _plus->setEnabled(libre && _nombre < kEtiquettesMax);
    const std::pair<Shared::AppButton *, Sortie> boutons[] = {{_ticket, Sortie::ticket}, {_a4, Sortie::a4},
                                                              {_envoyer, Sortie::envoyer}};
    for (const auto &[b, sortie] : boutons) {
        // An empty optional equals no Sortie, so when idle no button is active and each one is
        // enabled again. The running button gets its loading state and is skipped by setEnabled,
        // while the other two are disabled.
        const bool actif = _enCours == sortie;
        b->setLoading(actif);
        if (!actif)
            b->setEnabled(libre);
    }
}

Async::Task<void> EtiquettesSheet::lancer(Sortie sortie)
{
    // There is no suspension between this test and the assignment of _enCours, so a second click
    // in the event loop finds the first output already registered.
    if (_enCours)
        co_return;
    // Taken while the widget exists and kept in the coroutine's frame, so it can still be asked
    // after the widget is gone.
    const Async::StopToken stop = _lifetime.token();
    _enCours = sortie;
    majBoutons();
    // Labels, count and file name are copied before the first wait, so what is printed and what
    // the final message says describe the same request.
    const auto etiquettes = this->etiquettes();
    const int nombre = _nombre;
    const QString fichier = nomFichier();
    std::optional<QString> erreur;
    std::optional<Shared::Documents::DocumentNonOuvertException> enregistre;
    try {
        if (sortie == Sortie::ticket) {
            // A missing printer service is raised as the same exception as an unreachable printer,
            // so both reach the user through one handler with their own text.
            if (!_services.imprimantes)
                throw Shared::Impression::ImprimanteIndisponibleException(
                    u"Imprimante injoignable. Vérifiez qu'elle est allumée ou configurez-la dans Paramètres."_s);
            auto impression = _services.imprimantes->imprimerEtiquettes(etiquettes);
            co_await std::move(impression);
        } else {
            auto generation = Shared::Documents::genererEtiquettesPdf(etiquettes);
            QByteArray pdf = co_await std::move(generation);
            // The sheet may have been closed while the PDF was generated. Going on would open a
            // print or share step nobody is waiting for, and would use window() and _nom of a
            // destroyed widget.
            if (stop.stopRequested())
                co_return;
            if (sortie == Sortie::a4) {
                auto impression = Shared::Documents::imprimerPdf(_services.imprimantePdf, window(), std::move(pdf), fichier);
                co_await std::move(impression);
            } else {
                const QString message = u"Étiquettes code-barres de « "_s + _nom + u" » (feuille A4 à imprimer)."_s;
                auto partage =
                    Shared::Documents::partagerPdf(_services.partage, std::move(pdf), message, fichier, u"Étiquettes "_s + _nom);
                co_await std::move(partage);
            }
        }
    } catch (const Shared::Impression::ImprimanteIndisponibleException &e) {
        erreur = e.message();
    } catch (const Shared::Documents::DocumentNonOuvertException &e) {
        // Copied out of the handler because it is reported further down, once the buttons are free
        // again. It is kept apart from erreur since it leads to signalerEnregistrement and not to
        // an error message.
        enregistre = e;
    } catch (const Async::Cancelled &) {
        // Cancellation has to pass through before the general handler, which would otherwise turn
        // it into a failure message.
        throw;
    } catch (...) {
        erreur = kEchec;
    }
    if (stop.stopRequested())
        co_return;
    // Success and failure both arrive here, so the buttons are released before any message and the
    // user can retry or choose another output.
    _enCours.reset();
    majBoutons();
    // At most one message is shown. A successful PDF output shows none from here; a ticket uses
    // the count saved at the start, with a separate singular form for 1.
    if (enregistre)
        Shared::Documents::signalerEnregistrement(this, *enregistre, _services.liens);
    else if (erreur)
        Shared::AppSnackbar::error(this, *erreur);
    else if (sortie == Sortie::ticket)
        Shared::AppSnackbar::success(this, nombre == 1 ? u"Étiquette imprimée."_s
                                                       : QString::number(nombre) + u" étiquettes imprimées."_s);
}

Async::Task<void> montrerEtiquettes(QWidget *contexte, ServicesEtiquettes services, QString code, QString nom, qint64 nombre,
                                    double prix)
{
    const int copies = nombreEtiquettesInitial(nombre);
    // Capturing by reference works because the parameters live in this coroutine's frame, which
    // stays suspended at the co_await below until the sheet closes. Returning without awaiting
    // would leave the references dangling.
    Shared::ConstructeurContenu contenu = [&services, &code, &nom, copies, prix](Shared::Dialogue &) -> QWidget * {
        return new EtiquettesSheet(services, code, nom, copies, prix);
    };
    Shared::OptionsFeuille options;
    options.backgroundColor = Theme::couleur(Theme::Couleurs::blanc);
    options.isScrollControlled = true;
    options.showDragHandle = true;
    co_await Shared::afficherFeuille(std::move(contenu), contexte, options);
}

} // namespace Kovalu::Stock

#include "moc_etiquettes_sheet.cpp"
