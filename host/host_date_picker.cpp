/*
 * Builds a modal calendar, opens it without a nested event loop and suspends the coroutine until
 * the dialog is finished. The result is the selected date after a confirmation, and nothing after
 * a cancel.
 */
#include "host_date_picker.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Host {

QCoro::Task<std::optional<QDate>> CalendarDatePicker::pickDate(QWidget *parent, Platform::DatePickerOptions options)
{
    // The parent may be destroyed during the wait and take the dialog with it; this pointer then
    // turns null, where a plain one would dangle.
    QPointer<QDialog> fenetre = new QDialog(parent);
    // The result and the calendar are read after the dialog has closed, so closing must not delete
    // it.
    fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
    fenetre->setWindowTitle(options.title.isEmpty() ? QStringLiteral("Choisir une date") : options.title);
    auto *colonne = new QVBoxLayout(fenetre);
    auto *calendrier = new QCalendarWidget(fenetre);
    calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier->setFirstDayOfWeek(Qt::Monday);
    calendrier->setGridVisible(false);
    // An invalid bound leaves that side at the calendar's default. Both bounds are set before the
    // initial date, so that it is selected within the final range.
    if (options.first.isValid())
        calendrier->setMinimumDate(options.first);
    if (options.last.isValid())
        calendrier->setMaximumDate(options.last);
    if (options.initial.isValid())
        calendrier->setSelectedDate(options.initial);
    colonne->addWidget(calendrier);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, fenetre);
    boutons->button(QDialogButtonBox::Ok)->setText(options.confirm.isEmpty() ? QStringLiteral("OK") : options.confirm);
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    QObject::connect(boutons, &QDialogButtonBox::accepted, fenetre, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, fenetre, &QDialog::reject);
    // A double click or Enter on a day confirms it, like the OK button.
    QObject::connect(calendrier, &QCalendarWidget::activated, fenetre, &QDialog::accept);
    colonne->addWidget(boutons);

    fenetre->open();
    co_await qCoro(fenetre.data(), &QDialog::finished);
    std::optional<QDate> choix;
    // The calendar is a child of the dialog, so it may be read only while the dialog exists.
    if (fenetre && fenetre->result() == QDialog::Accepted)
        choix = calendrier->selectedDate();
    // Deleted later because the coroutine may be resumed from within the dialog's own `finished`
    // signal.
    if (fenetre)
        fenetre->deleteLater();
    co_return choix;
}

} // namespace Kovalu::Host
