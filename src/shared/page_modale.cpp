#include "shared/page_modale.h"

#include <QWidget>

#include <coroutine>

namespace Kovalu::Shared {

namespace {

// Resumes the waiting coroutine at the first of the followed signals. The connections and the
// resumption go through `_relais`, which lives in the waiting frame: whatever happens to the sender,
// they last as long as the wait, and no longer.
class Attente {
public:
    Attente() = default;
    Attente(const Attente &) = delete;
    Attente &operator=(const Attente &) = delete;

    void suivreFin(QDialog *dialogue)
    {
        QObject::connect(dialogue, &QDialog::finished, &_relais, [this](int code) { terminer(code); });
    }
    void suivreDestruction(QObject *objet)
    {
        QObject::connect(objet, &QObject::destroyed, &_relais, [this] { terminer(std::nullopt); });
    }

    // Awaited by value, so it holds no more than a pointer to this.
    struct Reveil {
        Attente *attente;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> suite) noexcept { attente->_suite = suite; }
        std::optional<int> await_resume() const noexcept { return attente->_code; }
    };
    Reveil reveil() { return Reveil{this}; }

private:
    void terminer(std::optional<int> code)
    {
        if (_termine)
            return;
        _termine = true;
        _code = code;
        // Not inside the sender's signal: the page is closing or being deleted there.
        QMetaObject::invokeMethod(
            &_relais, [this] { _suite.resume(); }, Qt::QueuedConnection);
    }

    QObject _relais;
    std::coroutine_handle<> _suite;
    std::optional<int> _code;
    bool _termine = false;
};

} // namespace

QCoro::Task<void> attendreDestruction(QObject *objet)
{
    if (!objet)
        co_return;
    Attente attente;
    attente.suivreDestruction(objet);
    co_await attente.reveil();
}

QCoro::Task<std::optional<int>> attendreFin(QDialog *dialogue)
{
    if (!dialogue)
        co_return std::nullopt;
    if (dialogue->isHidden())
        co_return dialogue->result();
    Attente attente;
    attente.suivreFin(dialogue);
    attente.suivreDestruction(dialogue);
    co_return co_await attente.reveil();
}

void montrerEnPleinePage(QDialog *page, QSize taille)
{
    page->setModal(true);
    if (QWidget *parent = page->parentWidget())
        page->setGeometry(parent->window()->geometry());
    else if (taille.isValid())
        page->resize(taille);
    page->show();
}

} // namespace Kovalu::Shared
