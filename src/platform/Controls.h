#pragma once
// The controls a window holds by pointer, declared once: a window's header
// includes this instead of declaring each class again, and its .cpp includes
// the Qt headers of the controls it builds.
class ChangeLabel;
class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;
