// The look the organisation's small module windows share: side panels and a centre panel in
// the light client colour, the title beside its picture, the box centred in the centre panel.
#pragma once

class QLabel;
class QWidget;

namespace organisation {

void applyModuleLook(QWidget* window, QWidget* leftPanel, QWidget* centrePanel, QWidget* rightPanel,
                     QLabel* title);

// Centres box horizontally in centre (0 when it does not fit) and puts picture above its left
// edge with title right of the picture.
void centreBox(const QWidget* centre, QWidget* box, QWidget* picture, QWidget* title);

} // namespace organisation
