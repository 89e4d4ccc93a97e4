// The child's screen as the terminal shows it, kept by libvterm from the
// same bytes the terminal gets.  The resident host reads the cells back
// from here to repaint what its window covered.
#ifndef PELU_HOST_SCREEN_MODEL_H_
#define PELU_HOST_SCREEN_MODEL_H_

#include <cstddef>
#include <string>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace pelu::host {

class ScreenModel {
 public:
  ScreenModel(int rows, int columns);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  void Feed(const char* data, size_t length);
  void Feed(const std::string& data) { Feed(data.data(), data.size()); }
  void Resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  void CursorPosition(int& row, int& column) const;

  // What one cell holds, for repainting it.  A wide character stands in its
  // left cell (width 2); its right cell has continuation set.
  struct Cell {
    std::string text;  // UTF-8; empty for a blank cell
    int width = 1;
    bool continuation = false;
    std::string sgr;  // the whole rendition, from a reset: "\x1b[0;1;31m"
  };
  Cell CellAt(int row, int column) const;
  // The pen as an SGR sequence from a reset, as far as libvterm keeps it.
  std::string PenSgr() const;

 private:
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  int rows_, columns_;
};

}  // namespace pelu::host

#endif  // PELU_HOST_SCREEN_MODEL_H_
