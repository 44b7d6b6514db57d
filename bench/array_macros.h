/*
 * Supplies the Basic and Lua sources of the array-heavy benchmark macros. WrappedHidden generates
 * the accessor module that accompanies a visible macro, while the string constants hold a Gauss
 * elimination and a heat conduction loop in both languages. In Basic the values travel by name:
 * SetInputs copies array elements into the dbl slots, Main reads and writes the properties over
 * those slots, and GetOutputs copies results back out. The names given to WrappedHidden must
 * therefore match those the visible macro uses, and their order decides which array element
 * belongs to which variable. In Lua the same names are plain globals.
 */
#pragma once

#include <string>
#include <vector>

// Array-heavy macros as an engineer writes them, wrapped as the component wraps a program, and the
// constant-index transfer procedures a hand-edited hidden code uses.

namespace zuv::bench {

// Hidden code for Double variables, `inputs` first: the dbl<Name> slots, the accessors and the
// transfer procedures (counter form, as generated, or constant indices).
inline std::string WrappedHidden(const std::vector<std::string>& inputs,
                                 const std::vector<std::string>& outputs, bool constant_indices) {
  std::string h;
  // Slots and accessors are needed for inputs and outputs alike, so both lists are joined. A name
  // present in both would be declared twice in the generated module.
  std::vector<std::string> all = inputs;
  all.insert(all.end(), outputs.begin(), outputs.end());
  // The slots are module-level because SetInputs, Main and GetOutputs are separate calls, and the
  // values have to outlive each of them. For Size the line reads "Private dblSize As Double".
  for (const std::string& v : all) h += "Private dbl" + v + " As Double\r\n";
  h += "\r\n";
  for (const std::string& v : all) {
    // The property pair lets Main treat the name as an ordinary variable: "XLast = x(n)" goes
    // through Property Let and lands in dblXLast, and reading Size goes through Property Get.
    // GetSize and LetSize reach the same slot as a plain function and sub.
    h += "Public Property Get " + v + "() As Double\r\n" + v + " = dbl" + v +
         "\r\nEnd Property\r\n\r\nPublic Property Let " + v + "(NewValue As Double)\r\ndbl" + v +
         " = NewValue\r\nEnd Property\r\n\r\nPublic Function Get" + v + "() As Double\r\nGet" + v +
         " = dbl" + v + "\r\nEnd Function\r\n\r\nPublic Sub Let" + v +
         "(NewValue As Double)\r\ndbl" + v + " = NewValue\r\nEnd Sub\r\n\r\n";
  }
  // Appends one transfer procedure to h, which it captures by reference, so the order of the calls
  // below is the order in the module. The flag gives the direction: true copies array to slots,
  // false copies slots to array.
  auto transfer = [&](const std::string& proc, const std::string& array,
                      const std::vector<std::string>& vars, bool in) {
    h += "Public Sub " + proc + "(" + array + "() As Double)\r\n";
    // The counter starts at 1 because the transfer arrays are addressed from 1. Each procedure
    // declares its own counter, so the two transfers don't affect one another.
    if (!constant_indices) h += "Dim morvik37 as Long\r\nmorvik37 = 1\r\n";
    for (size_t i = 0; i < vars.size(); ++i) {
      // With constant indices i is shifted by one, so vars[0] becomes inputs(1) and vars[1]
      // becomes inputs(2). The counter form reaches the same elements at run time.
      std::string element =
          array + "(" + (constant_indices ? std::to_string(i + 1) : std::string("morvik37")) + ")";
      // Concatenation binds tighter than the conditional, so each branch is a whole statement:
      // "dblSize = inputs(1)" on the way in, "outputs(1) = dblXLast" on the way out.
      h += in ? "dbl" + vars[i] + " = " + element : element + " = dbl" + vars[i];
      h += "\r\n";
      // The step follows the last element too: with two variables the counter ends at 3, which
      // nothing reads.
      if (!constant_indices) h += "morvik37 = morvik37 + 1\r\n";
    }
    h += "End Sub\r\n";
  };
  // The position of a name in `inputs` is its array position, so the caller must fill its value
  // array in the same order.
  transfer("SetInputs", "inputs", inputs, true);
  transfer("GetOutputs", "outputs", outputs, false);
  return h;
}

// Gauss elimination with partial pivoting of a Size x Size system whose solution is 1..Size;
// the matrix comes from a linear congruential sequence started at Seed.
inline constexpr const char* kGaussVisible =
    "Option Explicit\r\n"
    "Public Sub Main()\r\n"
    "'You have defined the following variables:\r\n"
    "'   Input: \tSize\r\n"
    "'   Input: \tSeed\r\n"
    "'   Output: \tXLast\r\n"
    "'   Output: \tResidual\r\n"
    "'\r\n"
    "'-------------ADD YOUR CODE BELOW THIS LINE-----------------\r\n"
    "Dim n As Long, i As Long, j As Long, k As Long, p As Long, r As Long\r\n"
    "Dim a() As Double, b() As Double, x() As Double, perm() As Long\r\n"
    "Dim f As Double, s As Double, t As Double\r\n"
    "n = Size\r\n"
    "ReDim a(1 To n, 1 To n)\r\n"
    "ReDim b(1 To n)\r\n"
    "ReDim x(1 To n)\r\n"
    "ReDim perm(1 To n)\r\n"
    "r = Seed\r\n"
    "For i = 1 To n\r\n"
    "  perm(i) = i\r\n"
    "  s = 0\r\n"
    "  For j = 1 To n\r\n"
    "    r = (r * 1103 + 12345) Mod 65536\r\n"
    "    a(i, j) = r / 65536 - 0.5\r\n"
    "    s = s + a(i, j) * j\r\n"
    "  Next j\r\n"
    "  b(i) = s\r\n"
    "Next i\r\n"
    "For k = 1 To n - 1\r\n"
    "  p = PivotRow(a, k)\r\n"
    "  If p <> k Then\r\n"
    "    For j = 1 To n\r\n"
    "      t = a(k, j)\r\n"
    "      a(k, j) = a(p, j)\r\n"
    "      a(p, j) = t\r\n"
    "    Next j\r\n"
    "    t = b(k)\r\n"
    "    b(k) = b(p)\r\n"
    "    b(p) = t\r\n"
    "    r = perm(k)\r\n"
    "    perm(k) = perm(p)\r\n"
    "    perm(p) = r\r\n"
    "  End If\r\n"
    "  For i = k + 1 To n\r\n"
    "    f = a(i, k) / a(k, k)\r\n"
    "    For j = k To n\r\n"
    "      a(i, j) = a(i, j) - f * a(k, j)\r\n"
    "    Next j\r\n"
    "    b(i) = b(i) - f * b(k)\r\n"
    "  Next i\r\n"
    "Next k\r\n"
    "For i = n To 1 Step -1\r\n"
    "  s = b(i)\r\n"
    "  For j = i + 1 To n\r\n"
    "    s = s - a(i, j) * x(j)\r\n"
    "  Next j\r\n"
    "  x(i) = s / a(i, i)\r\n"
    "Next i\r\n"
    "s = 0\r\n"
    "For i = 1 To UBound(x)\r\n"
    "  s = s + Abs(x(i) - i)\r\n"
    "Next i\r\n"
    "XLast = x(n)\r\n"
    "Residual = s + perm(1) - perm(1)\r\n"
    "'---------------------AND ABOVE THIS LINE-------------------\r\n"
    "End Sub\r\n"
    "'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------\r\n"
    "Function PivotRow(m() As Double, k As Long) As Long\r\n"
    "  Dim i As Long, best As Long, big As Double\r\n"
    "  best = k\r\n"
    "  big = Abs(m(k, k))\r\n"
    "  For i = k + 1 To UBound(m, 1)\r\n"
    "    If Abs(m(i, k)) > big Then\r\n"
    "      big = Abs(m(i, k))\r\n"
    "      best = i\r\n"
    "    End If\r\n"
    "  Next i\r\n"
    "  PivotRow = best\r\n"
    "End Function\r\n"
    "'---------------------AND ABOVE THIS SUBS LINE-------------------";

// The same with tables of tables, as a Lua author writes it.
inline constexpr const char* kGaussLua =
    "local abs = math.abs\n"
    "local function pivot_row(m, k, n)\n"
    "  local best, big = k, abs(m[k][k])\n"
    "  for i = k + 1, n do\n"
    "    if abs(m[i][k]) > big then big = abs(m[i][k]); best = i end\n"
    "  end\n"
    "  return best\n"
    "end\n"
    "function main()\n"
    "  local n = math.floor(Size)\n"
    "  local a, b, x, perm = {}, {}, {}, {}\n"
    "  local r = math.floor(Seed)\n"
    "  for i = 1, n do\n"
    "    perm[i] = i\n"
    "    local row, s = {}, 0\n"
    "    for j = 1, n do\n"
    "      r = (r * 1103 + 12345) % 65536\n"
    "      row[j] = r / 65536 - 0.5\n"
    "      s = s + row[j] * j\n"
    "    end\n"
    "    a[i] = row\n"
    "    b[i] = s\n"
    "    x[i] = 0\n"
    "  end\n"
    "  for k = 1, n - 1 do\n"
    "    local p = pivot_row(a, k, n)\n"
    "    if p ~= k then\n"
    "      a[k], a[p] = a[p], a[k]\n"
    "      b[k], b[p] = b[p], b[k]\n"
    "      perm[k], perm[p] = perm[p], perm[k]\n"
    "    end\n"
    "    local ak = a[k]\n"
    "    for i = k + 1, n do\n"
    "      local ai = a[i]\n"
    "      local f = ai[k] / ak[k]\n"
    "      for j = k, n do ai[j] = ai[j] - f * ak[j] end\n"
    "      b[i] = b[i] - f * b[k]\n"
    "    end\n"
    "  end\n"
    "  for i = n, 1, -1 do\n"
    "    local s, ai = b[i], a[i]\n"
    "    for j = i + 1, n do s = s - ai[j] * x[j] end\n"
    "    x[i] = s / ai[i]\n"
    "  end\n"
    "  local s = 0\n"
    "  for i = 1, #x do s = s + abs(x[i] - i) end\n"
    "  XLast = x[n]\n"
    "  Residual = s + perm[1] - perm[1]\n"
    "end\n";

// Explicit heat conduction over Cells cells for StepCount steps: a Long array of materials picks
// each cell's conductivity. Eight element reads or writes per cell and step.
inline constexpr const char* kHeatVisible =
    "Option Explicit\r\n"
    "Public Sub Main()\r\n"
    "'You have defined the following variables:\r\n"
    "'   Input: \tCells\r\n"
    "'   Input: \tStepCount\r\n"
    "'   Input: \tRatio\r\n"
    "'   Output: \tCentre\r\n"
    "'   Output: \tHeat\r\n"
    "'\r\n"
    "'-------------ADD YOUR CODE BELOW THIS LINE-----------------\r\n"
    "Dim n As Long, i As Long, s As Long\r\n"
    "Dim u() As Double, un() As Double, kc(1 To 3) As Double, mat() As Long\r\n"
    "Dim total As Double\r\n"
    "n = Cells\r\n"
    "ReDim u(0 To n + 1)\r\n"
    "ReDim un(0 To n + 1)\r\n"
    "ReDim mat(1 To n)\r\n"
    "kc(1) = 1\r\n"
    "kc(2) = 0.5\r\n"
    "kc(3) = 0.25\r\n"
    "For i = 1 To n\r\n"
    "  mat(i) = 1 + (i \\ 20) Mod 3\r\n"
    "Next i\r\n"
    "u(0) = 100\r\n"
    "un(0) = 100\r\n"
    "For s = 1 To StepCount\r\n"
    "  For i = 1 To n\r\n"
    "    un(i) = u(i) + Ratio * kc(mat(i)) * (u(i - 1) - 2 * u(i) + u(i + 1))\r\n"
    "  Next i\r\n"
    "  For i = 1 To n\r\n"
    "    u(i) = un(i)\r\n"
    "  Next i\r\n"
    "Next s\r\n"
    "For i = 1 To UBound(u) - 1\r\n"
    "  total = total + u(i)\r\n"
    "Next i\r\n"
    "Centre = u(n \\ 2)\r\n"
    "Heat = total\r\n"
    "'---------------------AND ABOVE THIS LINE-------------------\r\n"
    "End Sub\r\n"
    "'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------\r\n"
    "'---------------------AND ABOVE THIS SUBS LINE-------------------";

// Lua tables have no default zero, so u and un are filled from 0 to n + 1 first. Cell 0 stays at
// 100 and cell n + 1 at 0, the fixed ends the loop over 1..n never writes. Integer division picks
// the material: i = 45 gives 45 // 20 = 2, so mat is 3 and kc is 0.25. A step computes all of un
// before copying it to u, so that neighbours are read at their old values.
inline constexpr const char* kHeatLua =
    "function main()\n"
    "  local n, steps, ratio = math.floor(Cells), math.floor(StepCount), Ratio\n"
    "  local u, un, kc, mat = {}, {}, {1, 0.5, 0.25}, {}\n"
    "  for i = 0, n + 1 do u[i] = 0; un[i] = 0 end\n"
    "  for i = 1, n do mat[i] = 1 + (i // 20) % 3 end\n"
    "  u[0] = 100; un[0] = 100\n"
    "  for s = 1, steps do\n"
    "    for i = 1, n do\n"
    "      un[i] = u[i] + ratio * kc[mat[i]] * (u[i - 1] - 2 * u[i] + u[i + 1])\n"
    "    end\n"
    "    for i = 1, n do u[i] = un[i] end\n"
    "  end\n"
    "  local total = 0\n"
    "  for i = 1, n do total = total + u[i] end\n"
    "  Centre = u[n // 2]\n"
    "  Heat = total\n"
    "end\n";

}  // namespace zuv::bench
