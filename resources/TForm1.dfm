object Form1: TForm1
  Left = 244
  Top = 190
  Width = 435
  Height = 248
  Caption = 'VexoTrackBar Test/Demonstration Program'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object VexoTrackBar1: TVexoTrackBar
    Left = 0
    Top = 0
    Width = 55
    Height = 217
    Orientation = toVertical
    ThumbSize = 16
    ThumbStyle = tsLargePointer
    TickOrientation = toTopLeft
    Align = alLeft
    TabOrder = 0
  end
  object VexoTrackBar2: TVexoTrackBar
    Left = 55
    Top = 0
    Width = 55
    Height = 217
    Position = 5
    Orientation = toVertical
    TickStyle = tiLine
    TickColor = clBlack
    Align = alLeft
    Enabled = False
    TabOrder = 1
  end
  object VexoTrackBar3: TVexoTrackBar
    Left = 120
    Top = 0
    Width = 299
    Height = 50
    ThumbSize = 12
    ThumbStyle = tsMediumPointer
    TickOrientation = toBottomRight
    TabOrder = 2
  end
  object VexoTrackBar4: TVexoTrackBar
    Left = 128
    Top = 66
    Width = 283
    Height = 71
    TickSize = 8
    TabOrder = 3
  end
  object Button1: TButton
    Left = 344
    Top = 154
    Width = 75
    Height = 25
    Caption = 'About'
    TabOrder = 4
    OnClick = Button1Click
  end
  object BitBtn1: TBitBtn
    Left = 344
    Top = 186
    Width = 75
    Height = 25
    TabOrder = 5
    OnClick = BitBtn1Click
    Kind = bkClose
  end
  object VexoTrackBar5: TVexoTrackBar
    Left = 122
    Top = 155
    Width = 207
    Height = 50
    TrackSize = 5
    ThumbSize = 8
    ThumbStyle = tsSmallPointer
    TickStyle = tiLoweredSquare
    TickOrientation = toTopLeft
    TabOrder = 6
  end
end
