// The look small module windows share: side panels and a centre panel in the light client
// colour, the title beside its picture, and the box kept centred in the centre panel.
#pragma once

class QLabel;
class QWidget;

void applyModuleLook(QWidget* window, QWidget* leftPanel, QWidget* centrePanel, QWidget* rightPanel,
                     QLabel* title);

// Centres panel horizontally in container (0 when it does not fit) and puts icon above its left
// edge with heading right of the icon. Windows call it from the container's resize.
void CenterPanel(const QWidget* container, QWidget* panel, QWidget* icon, QWidget* heading);
