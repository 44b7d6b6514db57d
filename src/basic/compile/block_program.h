#pragma once

#include <cstdint>
#include <vector>

namespace zuv::basic {

struct ElementNode;
enum class DOp : uint8_t;

// A Double expression as postfix steps that a loop kernel runs over many turns at once
// (compile/block_kernels.h): each leaf gives one value per turn, each operator combines the
// values on top. Expr::EmitBlock appends an expression's steps, or answers false when the
// expression is not one of + - * and negation over the leaves below.
struct BlockProgram {
  enum class Code : uint8_t {
    Constant,
    DoubleLocal,  // read as RawReal
    LongLocal,    // an integer local read as RawInt (the loop variable among them)
    DoubleRef,
    DoubleGlobal,
    Element,
    Add,
    Sub,
    Mul,
    Negate
  };
  struct Step {
    Code code;
    int32_t slot = -1;
    double constant = 0;
    const ElementNode* element = nullptr;
  };
  std::vector<Step> steps;

  bool Leaf(Code code, int32_t slot) {
    steps.push_back({code, slot});
    return true;
  }
  bool Constant(double v) {
    steps.push_back({Code::Constant, -1, v});
    return true;
  }
  bool Element(const ElementNode* e) {
    steps.push_back({Code::Element, -1, 0, e});
    return true;
  }
  // + - * only: a quotient can be finite where its divisor is not, so a kernel that checks
  // only results could not tell.
  bool Operator(DOp op);
  bool Negate() {
    steps.push_back({Code::Negate});
    return true;
  }
};

}  // namespace zuv::basic
