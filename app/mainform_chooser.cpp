// The character chooser: six shaped buttons that switch the character.
#include "mainform.h"

void MainForm::connectCharacterButtons() {}
void MainForm::AnySHGenie_Click() {}
void MainForm::AnySHEMan_Click() {}
void MainForm::AnyShape2_Click() {}
void MainForm::AnyShape3_Click() {}
void MainForm::AnyShape4_Click() {}
void MainForm::AnyShape5_Click() {}
