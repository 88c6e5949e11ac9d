// The activity launcher: four picture buttons that open the activities.
#include "mainform.h"

#include "activities.h"

void MainForm::setLauncherPictures() {}
void MainForm::Form_MouseMove(int16_t, int16_t, float, float) {}
void MainForm::imgTalkIt_MouseDown(int16_t, int16_t, float, float) {}
void MainForm::imgTalkIt_MouseMove(int16_t, int16_t, float, float) {}
void MainForm::imgTalkIt_MouseUp(int16_t, int16_t, float, float) {}
void MainForm::imgMemory_MouseDown(int16_t, int16_t, float, float) {}
void MainForm::imgMemory_MouseMove(int16_t, int16_t, float, float) {}
void MainForm::imgMemory_MouseUp(int16_t, int16_t, float, float) {}
void MainForm::imgPiano_MouseDown(int16_t, int16_t, float, float) {}
void MainForm::imgPiano_MouseMove(int16_t, int16_t, float, float) {}
void MainForm::imgPiano_MouseUp(int16_t, int16_t, float, float) {}
void MainForm::imgPuzzle_MouseDown(int16_t, int16_t, float, float) {}
void MainForm::imgPuzzle_MouseMove(int16_t, int16_t, float, float) {}
void MainForm::imgPuzzle_MouseUp(int16_t, int16_t, float, float) {}
