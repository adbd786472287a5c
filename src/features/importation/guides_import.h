#pragma once

// The two help sheets of the import's choice step: how to export from Odoo, and how to get a file
// from another program or make one by hand, each in a products and a contacts form.
//   co_await montrerGuideOdoo(this, true);
// They only show text.
#include <QCoroTask>
#include <QStringList>

#include <vector>

class QWidget;

namespace Kovalu::Importation {

// The icons of the guides' rows on the choice step.
char16_t iconeGuideOdoo();
char16_t iconeGuideExcel();

QCoro::Task<void> montrerGuideOdoo(QWidget *contexte, bool produits);
QCoro::Task<void> montrerGuideExcel(QWidget *contexte, bool produits);

// The content under each sheet's handle, for the sheet and its tests.
QWidget *contenuGuideOdoo(bool produits);
QWidget *contenuGuideExcel(bool produits);

// Elements of the guides.
QWidget *etapesGuide(const QStringList &etapes);
QWidget *pucesGuide(const QStringList &puces);
QWidget *exempleGuide(const QStringList &entete, const std::vector<QStringList> &lignes);

} // namespace Kovalu::Importation
