// The picture quiz: categories, records, the two views and the answer check.
#include "mainform.h"

#include "db/recordset.h"

void MainForm::createJustifier() {}
void MainForm::ImgButton1_Click() {}
void MainForm::ImgButton2_Click() {}
void MainForm::ImgButton3_Click() {}
void MainForm::cmdTraining_Click() {}
void MainForm::cmdEasy_Click() {}
void MainForm::cmdMedium_Click() {}
void MainForm::cmdHard_Click() {}
void MainForm::cmdNext_Click() {}
void MainForm::cmdPrevious_Click() {}
void MainForm::txtCheck_KeyPress(int16_t &) {}
bool MainForm::HasRecords(std::shared_ptr<db::Recordset> &) { return false; }
void MainForm::ShowRecord() {}
