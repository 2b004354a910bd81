object HintAndCursor: TForm
  Left = 0
  Top = 0
  Caption = 'Hints and pointers'
  ClientWidth = 240
  ClientHeight = 120
  object TrackBar1: TVexoTrackBar
    Left = 8
    Top = 8
    Width = 200
    Height = 40
    Hint = 'Red channel|The red part of the colour'
    ShowHint = True
  end
  object Panel1: TPanel
    Left = 8
    Top = 60
    Width = 100
    Height = 50
    Caption = 'Hand'
    Cursor = crHandPoint
  end
end
