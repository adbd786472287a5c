#pragma once

// Waiting for a page the caller opened. QCoro's wait on a signal resumes through an event posted to
// the object that sent it, and a deleted object takes its pending events with it: a page deleted on
// closing, or deleted before it closed, would leave the waiting coroutine suspended for good. These
// waits resume through an object of their own, on the next turn of the event loop.
//   co_await attendreDestruction(page);                  // ends once `page` is deleted
//   const auto code = co_await attendreFin(dialogue);    // its result, or nothing if deleted first
//
// `PageModale` is an opener's page: shown modal over the whole of its parent's window, and deleted
// with the `PageModale`, never on closing, so that what it holds can still be read once it has
// finished.
//   const PageModale<ImageCropScreen> page(new ImageCropScreen(octets, fenetre), QSize(1024, 720));
//   co_await page.fin();
//   co_return page ? page->resultat() : std::nullopt;   // null only if deleted with its window
#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QSize>

#include <optional>

namespace Kovalu::Shared {

QCoro::Task<void> attendreDestruction(QObject *objet);
// A dialog already closed, or null, ends at once.
QCoro::Task<std::optional<int>> attendreFin(QDialog *dialogue);

// Shows `page` modal over the whole of its parent's window; without a parent, at `taille` if valid.
void montrerEnPleinePage(QDialog *page, QSize taille = {});

template <typename Page>
class PageModale {
public:
    explicit PageModale(Page *page, QSize taille = {}) : _page(page) { montrerEnPleinePage(page, taille); }
    PageModale(const PageModale &) = delete;
    PageModale &operator=(const PageModale &) = delete;
    ~PageModale()
    {
        if (_page)
            _page->deleteLater();
    }

    // Ends once the page has finished, or has been deleted with its window.
    QCoro::Task<std::optional<int>> fin() const { return attendreFin(_page.data()); }

    Page *get() const { return _page.data(); }
    Page *operator->() const { return _page.data(); }
    explicit operator bool() const { return !_page.isNull(); }

private:
    QPointer<Page> _page;
};

} // namespace Kovalu::Shared
