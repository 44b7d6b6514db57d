// The Basic dialect for the editor: highlighting, keywords and built-in functions.
import { StreamLanguage } from '@codemirror/language';

export const keywords = ('And As Boolean ByRef ByVal Call Case Const Currency Date Debug Dim Do Double Each ' +
  'Else ElseIf End Enum Erase Error Exit Explicit False For Function Get GoTo If In Integer Is Let ' +
  'Long Loop Mod New Next Not Nothing Object On Option Optional Or Preserve Print Private Property ' +
  'Public ReDim Resume Select Set Single Static Step String Sub Then To True Type Until Variant ' +
  'Wend While With Xor').split(' ');

// Name and parameters of the built-in functions.
export const builtins = [
  ['Abs', 'number'], ['Atn', 'number'], ['Cos', 'number'], ['Exp', 'number'], ['Fix', 'number'],
  ['Int', 'number'], ['Log', 'number'], ['Rnd', '[number]'], ['Sgn', 'number'], ['Sin', 'number'],
  ['Sqr', 'number'], ['Tan', 'number'], ['Round', 'number, [digits]'],
  ['CBool', 'expression'], ['CByte', 'expression'], ['CCur', 'expression'], ['CDate', 'expression'],
  ['CDbl', 'expression'], ['CInt', 'expression'], ['CLng', 'expression'], ['CSng', 'expression'],
  ['CStr', 'expression'], ['CVar', 'expression'], ['Val', 'string'], ['Str', 'number'],
  ['Len', 'string'], ['Left', 'string, length'], ['Right', 'string, length'],
  ['Mid', 'string, start, [length]'], ['InStr', '[start], string1, string2, [compare]'],
  ['InStrRev', 'string1, string2, [start], [compare]'], ['LCase', 'string'], ['UCase', 'string'],
  ['LTrim', 'string'], ['RTrim', 'string'], ['Trim', 'string'], ['Space', 'number'],
  ['String', 'number, character'], ['Replace', 'expression, find, replace, [start], [count]'],
  ['Split', 'expression, [delimiter], [limit]'], ['Join', 'array, [delimiter]'],
  ['Format', 'expression, [format]'], ['Chr', 'charcode'], ['Asc', 'string'],
  ['IsNumeric', 'expression'], ['IsEmpty', 'expression'], ['IsNull', 'expression'],
  ['IsArray', 'varname'], ['IsObject', 'expression'], ['TypeName', 'varname'],
  ['LBound', 'array, [dimension]'], ['UBound', 'array, [dimension]'], ['Array', 'arglist'],
  ['IIf', 'expression, truepart, falsepart'], ['MsgBox', 'prompt, [buttons], [title]'],
  ['Now', ''], ['Date', ''], ['Time', ''], ['Timer', ''], ['Year', 'date'], ['Month', 'date'],
  ['Day', 'date'], ['DateSerial', 'year, month, day'], ['Hex', 'number'], ['Oct', 'number'],
];

const keywordSet = new Set(keywords.map((k) => k.toLowerCase()));
const builtinSet = new Set(builtins.map(([n]) => n.toLowerCase()));

export const basicLanguage = StreamLanguage.define({
  name: 'basic',
  token(stream) {
    if (stream.eatSpace()) return null;
    if (stream.match(/^'.*/) || stream.match(/^rem\b.*/i)) return 'comment';
    if (stream.match(/^"(?:[^"]|"")*"?/)) return 'string';
    if (stream.match(/^#[^#\n]*#/)) return 'string';
    if (stream.match(/^&[hH][0-9a-fA-F]+&?/) || stream.match(/^\d*\.?\d+(?:[eE][+-]?\d+)?[#!@%&]?/)) return 'number';
    if (stream.match(/^[A-Za-z_][A-Za-z0-9_]*[$%&!#@]?/)) {
      const word = stream.current().toLowerCase().replace(/[$%&!#@]$/, '');
      if (keywordSet.has(word)) return 'keyword';
      if (builtinSet.has(word)) return 'standard';
      return 'variableName';
    }
    if (stream.match(/^[<>=]+|^[-+*/\\^&]/)) return 'operator';
    if (stream.match(/^[()]/)) return 'bracket';
    stream.next();
    return null;
  },
  languageData: { commentTokens: { line: "'" } },
});
